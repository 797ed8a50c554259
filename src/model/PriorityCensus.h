#pragma once

#include "WordEntry.h"

#include <QList>

#include <array>

// The priorities a question run or learn selection can choose: one of 1..5,
// or this for every word whatever its priority.
inline constexpr int allPriorities = 6;

// How many words of the open list have each priority. Words with a priority
// outside 1..5 count in the total only.
struct PriorityCensus {
    int total = 0;
    std::array<int, 5> perPriority{};

    // The words of `priority`, 1..5, or every word for allPriorities.
    int of(int priority) const
    {
        if (priority == allPriorities)
            return total;
        return priority >= 1 && priority <= 5 ? perPriority[size_t(priority - 1)] : 0;
    }
};

// Pure counting: callers in the interface show the busy pointer around it.
PriorityCensus takeCensus(const QList<WordEntry>& list);
