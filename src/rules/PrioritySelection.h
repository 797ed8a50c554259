#pragma once

#include "model/PriorityCensus.h"

// The selection of learn mode: the words of one priority (1..5) or all of
// them (allPriorities), in list order, paged one at a time.
struct LearnSelection {
    QList<WordEntry> words;
    int position = 0; // the word on display, 1..words.size(); 0 when there is none

    int count() const { return static_cast<int>(words.size()); }
    bool hasWord() const { return position >= 1 && position <= count(); }
    // A word follows the one on display: the slide show can move on.
    bool canMoveOn() const { return position >= 1 && position < count(); }
};

// The priority learn mode and the Question dialog start on: the highest of
// 5..2 that has words, else 1.
int startPriority(const PriorityCensus& census);

// The words of `priority` (every word for allPriorities), on the first.
LearnSelection selectWords(const QList<WordEntry>& list, int priority);
