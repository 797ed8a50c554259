#pragma once

#include "WordEntry.h"

#include <QList>
#include <QString>

// The one record of values shared by every window and operation. main()
// creates it once; tests make their own. Positions in the lists count from 1,
// as the program shows them; entryAt() is the only place that knows the
// storage starts at 0.
struct AppState {
    // The largest list a word file or the window's 16-bit counters can serve.
    static constexpr int maxWords = 32767;

    QList<WordEntry> mainList; // storage; only positions 1..wordCount are entries
    int wordCount = 0;
    int browsePos = 0;

    QList<WordEntry> workList; // storage; only positions 1..workCount are entries
    int workCount = 0;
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

    int currentKey = 0;
    int previousKey = 0;
    qint16 shiftState = 0;

    QString filePath;
    bool isSaved = true;
    QString learnSeconds = QStringLiteral("5");

    static constexpr int allPriorities = 6;

    int& priorityCountOf(int priority) { return priorityCount[priority - 1]; }
    int priorityCountOf(int priority) const { return priorityCount[priority - 1]; }
};

// Entry at a 1-based position of a list's storage.
WordEntry& entryAt(QList<WordEntry>& list, int position);
const WordEntry& entryAt(const QList<WordEntry>& list, int position);

// A file is open or there are words: the commands that work on a vocabulary apply.
bool vocabularyOpen(const AppState& state);

// List primitives. None asks or shows anything, none touches isSaved.
void growMainList(AppState& state);   // room for one entry after wordCount
void shrinkMainList(AppState& state); // drops the entry at wordCount
void shrinkWorkList(AppState& state); // drops the entry at workCount
void clearWorkList(AppState& state);
void clearLists(AppState& state);
void copyMainToWork(AppState& state);
void copyWorkToMain(AppState& state);

// The priority census. Pure counting: callers in the interface show the busy
// pointer around it.
void countPriorities(AppState& state);
