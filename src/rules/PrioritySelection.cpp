/*
 * Picks learn mode's starting priority from a census and copies the matching words into a
 * LearnSelection. The selection starts on position 1 even when it holds no word.
 */
#include "PrioritySelection.h"

int startPriority(const PriorityCensus& census)
{
    // Priority 1 is never tested; it is the fallback whether or not it has words.
    for (int priority = 5; priority >= 2; --priority) {
        if (census.of(priority) > 0)
            return priority;
    }
    return 1;
}

LearnSelection selectWords(const QList<WordEntry>& list, int priority)
{
    LearnSelection selection;
    selection.position = 1;
    if (priority == allPriorities) {
        selection.words = list;
        return selection;
    }
    for (const WordEntry& entry : list) {
        if (entry.priority == priority)
            selection.words.append(entry);
    }
    return selection;
}
