#pragma once

#include "model/AppState.h"

#include <QString>

// What a question run decides, as functions of the state and of what the
// user typed. None shows or asks anything.

// The side the user answers in.
enum class AnswerLanguage {
    Foreign = 1, // the translations are shown, the foreign word is the answer
    Native = 2,  // the foreign word is shown, any one translation is an answer
};

// Right when `typed` is not empty and equals the answer side of `entry`
// character for character: no trimming, case counts. An empty answer is
// wrong even against an empty field.
bool isRightAnswer(const WordEntry& entry, const QString& typed, AnswerLanguage language);

// A right answer lowers a priority above 1 by one; a wrong one sets it to 5.
qint16 priorityAfterAnswer(qint16 priority, bool right);

// "2 words left", "1 word left", "0 word left".
QString wordsLeftText(int count);

// Starts a run on the whole list as it stands (mixed before, if at all):
// workList becomes a copy of mainList, both positions 1, the census counts
// the words of `priority` (1..5, or AppState::allPriorities) into
// selectedCount, the counts of the run are 0 and nothing is asked yet.
void startQuestionRun(AppState& state, AnswerLanguage language, int priority);

// True while a word of the run is left to ask.
bool canAsk(const AppState& state);

// Ask: one word fewer left, the list unsaved, and workPos moved on to the
// next entry of the chosen priority. Returns its position, or 0 when none is
// left (workPos has then passed the end).
int askNext(AppState& state);

struct Judgement {
    bool right = false;
    int position = 0; // the entry judged; workPos has moved past it
};

// Judges `typed` against the entry at workPos, counts it, moves its
// priority, and moves workPos on.
Judgement judgeAnswer(AppState& state, const QString& typed);

// A correction of the entry just judged: its seven texts are replaced, its
// priority stays as judged. Does nothing before the first answer of a run.
void correctJudgedEntry(AppState& state, const WordEntry& texts);

// Exit: the run's priorities, corrections and order replace the list, which
// is then unsaved. Cancel drops them: the list stays as it was. Either way
// the counts go back to 0.
void keepQuestionRun(AppState& state);
void dropQuestionRun(AppState& state);
