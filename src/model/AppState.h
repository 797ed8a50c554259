#pragma once

#include "Limits.h"
#include "WordEntry.h"

#include <QList>
#include <QString>

// The one record of values shared by every window and operation. main()
// creates it once; tests make their own. Positions in the lists count from 1,
// as the program shows them; entryAt() is the only place that knows the
// storage starts at 0.
//
// A list's count is its size: wordCount() and workCount() are read from the
// lists themselves, so no operation can leave a stale entry past a count or a
// count past the entries.
struct AppState {
    // The largest list a word file or the window's 16-bit counters can serve.
    static constexpr int maxWords = ::maxWords;

    QList<WordEntry> mainList; // the open vocabulary, positions 1..wordCount()
    int browsePos = 0;

    QList<WordEntry> workList; // the working list, positions 1..workCount()
    int workPos = 0;

    int selectedPriority = 0; // 1..5, or allPriorities
    int selectedCount = 0;
    int totalCount = 0;
    int priorityCount[5] = {0, 0, 0, 0, 0}; // priorityCount1..priorityCount5
    int savePriority = 0;

    int questionLanguage = 0;
    int rightCount = 0;
    int wrongCount = 0;
    QString typedAnswer;
    bool answerShown = false;
    bool lastAnswerRight = false; // the judgement on display while answerShown

    int currentKey = 0;
    int previousKey = 0;
    qint16 shiftState = 0;

    QString filePath;
    bool isSaved = true;
    QString learnSeconds = QStringLiteral("5");

    static constexpr int allPriorities = 6;

    int wordCount() const { return static_cast<int>(mainList.size()); }
    int workCount() const { return static_cast<int>(workList.size()); }

    int& priorityCountOf(int priority) { return priorityCount[priority - 1]; }
    int priorityCountOf(int priority) const { return priorityCount[priority - 1]; }
};

// Entry at a 1-based position of a list. A position outside 1..size is a
// fault of the caller: it ends the program with a message here rather than
// letting a wrong entry be read or written.
WordEntry& entryAt(QList<WordEntry>& list, int position);
const WordEntry& entryAt(const QList<WordEntry>& list, int position);

// A file is open or there are words: the commands that work on a vocabulary apply.
bool vocabularyOpen(const AppState& state);

// List primitives. None asks or shows anything, none touches isSaved; after
// each, every list's count is its size.
void growMainList(AppState& state);   // appends an empty entry at wordCount() + 1
void shrinkMainList(AppState& state); // drops the entry at wordCount()
void shrinkWorkList(AppState& state); // drops the entry at workCount()
void clearWorkList(AppState& state);  // workList empty, workPos 0
void clearLists(AppState& state);     // both lists empty, browsePos and workPos 0
void copyMainToWork(AppState& state);
void copyWorkToMain(AppState& state);

// The priority census. Pure counting: callers in the interface show the busy
// pointer around it.
void countPriorities(AppState& state);
