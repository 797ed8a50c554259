/*
 * Counts every entry in the total and, in one pass, those with priority 1 to 5.
 */
#include "PriorityCensus.h"

PriorityCensus takeCensus(const QList<WordEntry>& list)
{
    PriorityCensus census;
    census.total = static_cast<int>(list.size());
    for (const WordEntry& entry : list) {
        if (entry.priority >= 1 && entry.priority <= 5)
            ++census.perPriority[size_t(entry.priority - 1)];
    }
    return census;
}
