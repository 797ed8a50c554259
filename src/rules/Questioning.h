#pragma once

#include "AnswerDiff.h"
#include "AnswerForms.h"
#include "model/AppState.h"
#include "model/PriorityCensus.h"

#include <QString>

// What a question run decides, as functions of the state and of what the
// user typed. None shows or asks anything.

// The side the user answers in.
enum class AnswerLanguage {
    Foreign = 1, // the translations are shown, the foreign word is the answer
    Native = 2,  // the foreign word is shown, any one translation is an answer
};

// Right when `typed` is not empty and equals the answer side of `entry`
// character for character: no trimming, case and accents count. Texts that
// Unicode holds canonically equal are equal (compared composed, NFC): a
// typed é matches one stored as e and a combining accent. An empty answer
// is wrong even against an empty field. Lenient judging compares the
// judged forms of AnswerForms.h instead, and an answer of blanks alone is
// empty there.
bool isRightAnswer(const WordEntry& entry, const QString& typed, AnswerLanguage language,
                   Judging judging = Judging::Exact);

// A right answer lowers a priority above 1 by one; a wrong one sets it to 5.
qint16 priorityAfterAnswer(qint16 priority, bool right);

// "2 words left", "1 word left", "0 word left".
QString wordsLeftText(int count);

// A question run: the words it asks from, its own copy of the list as it
// stood at the start, changed by the answers and corrections of the run and
// given back to the list only on Exit.
struct QuestionRun {
    QList<WordEntry> words;
    int priority = 0; // 1..5, or allPriorities
    AnswerLanguage language = AnswerLanguage::Foreign;
    Judging judging = Judging::Exact;
    int position = 0;  // the next entry to look at; past the end when none is left
    int wordsLeft = 0; // words of the chosen priority not yet asked
    int rightCount = 0;
    int wrongCount = 0;
    bool answerShown = false;        // a judged entry is on display
    bool lastAnswerRight = false;    // the judgement on display while answerShown
    QString lastAnswer;              // what was typed for it
    qint16 priorityBeforeAnswer = 0; // the judged entry's priority before the judgement

    int count() const { return static_cast<int>(words.size()); }
};

// Starts a run on the whole list as it stands (mixed before, if at all): the
// words of `priority` (1..5, or allPriorities) are left to ask, the counts
// are 0 and nothing is asked yet. The window's browse position goes back to
// the first entry.
QuestionRun startQuestionRun(AppState& state, AnswerLanguage language, int priority,
                             Judging judging = Judging::Exact);

// True while a word of the run is left to ask.
bool canAsk(const QuestionRun& run);

// Ask: one word fewer left, the list unsaved, and the run's position moved
// on to the next entry of the chosen priority. Returns its position, or 0
// when none is left (the position has then passed the end).
int askNext(AppState& state, QuestionRun& run);

struct Judgement {
    bool right = false;
    int position = 0; // the entry judged; the run's position has moved past it
};

// Judges `typed` against the entry asked, counts it, moves its priority, and
// moves the run's position on.
Judgement judgeAnswer(QuestionRun& run, const QString& typed);

// The entry just judged, while it is on display; nullptr otherwise.
const WordEntry* judgedEntry(const QuestionRun& run);

// A wrong answer on display may still be counted as right (a typo the user
// forgives): only the last answer, and only until the next Ask.
bool canCountAsRight(const QuestionRun& run);

// Counts the wrong answer on display as right: the entry's priority is
// the one a right answer gives from the priority it had before the answer,
// one answer moves from the wrong count to the right count, and the right
// mark replaces the wrong one. Does nothing (false) unless canCountAsRight.
bool countAsRight(QuestionRun& run);

// How a wrong answer differs from what was expected: one diff for each
// text it was held against (the foreign word, or each translation that is
// not empty, in their order; the empty text when there is none), and the
// one that comes nearest to what was typed (fewest characters marked).
struct Mistake {
    QList<AnswerDiff> diffs;
    int nearest = 0;

    bool isEmpty() const { return diffs.isEmpty(); }
};

Mistake findMistake(const WordEntry& entry, const QString& typed, AnswerLanguage language,
                    Judging judging = Judging::Exact);

// The mistake of the wrong answer on display; empty when none is.
Mistake lastMistake(const QuestionRun& run);

// A correction of the entry just judged: its seven texts are replaced, its
// priority stays as judged. Does nothing before the first answer of a run.
void correctJudgedEntry(QuestionRun& run, const WordEntry& texts);

// Exit: the run's priorities, corrections and order replace the list, which
// is then unsaved, shown from its first entry. (Cancel drops the run and
// leaves the list as it was.)
void keepQuestionRun(AppState& state, const QuestionRun& run);
