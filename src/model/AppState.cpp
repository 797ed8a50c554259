#include "AppState.h"

WordEntry& entryAt(QList<WordEntry>& list, int position)
{
    Q_ASSERT(position >= 1 && position <= list.size());
    return list[position - 1];
}

const WordEntry& entryAt(const QList<WordEntry>& list, int position)
{
    Q_ASSERT(position >= 1 && position <= list.size());
    return list[position - 1];
}

bool vocabularyOpen(const AppState& state)
{
    return state.wordCount > 0 || !state.filePath.isEmpty();
}

void growMainList(AppState& state)
{
    // Spare slots past wordCount are never entries: drop them so the new slot
    // is the one right after the last entry, and empty.
    state.mainList.resize(state.wordCount);
    state.mainList.append(WordEntry{});
}

void shrinkMainList(AppState& state)
{
    if (state.wordCount > 0)
        state.mainList.resize(state.wordCount - 1);
}

void shrinkWorkList(AppState& state)
{
    if (state.workCount > 0)
        state.workList.resize(state.workCount - 1);
}

void clearWorkList(AppState& state)
{
    state.workList.clear();
    state.workCount = 0;
    state.workPos = 0;
}

void clearLists(AppState& state)
{
    state.mainList.clear();
    state.workList.clear();
    state.wordCount = 0;
    state.workCount = 0;
    state.browsePos = 0;
    state.workPos = 0;
}

// Lists are implicitly shared, so a full copy costs nothing until one side
// changes; the copy is still a separate list as far as every caller can tell.
static QList<WordEntry> firstEntries(const QList<WordEntry>& list, int count)
{
    return list.size() == count ? list : list.first(count);
}

void copyMainToWork(AppState& state)
{
    state.workList = firstEntries(state.mainList, state.wordCount);
    state.workCount = state.wordCount;
}

void copyWorkToMain(AppState& state)
{
    state.mainList = firstEntries(state.workList, state.workCount);
    state.wordCount = state.workCount;
}

void countPriorities(AppState& state)
{
    if (!vocabularyOpen(state))
        return;

    state.selectedCount = 0;
    state.totalCount = 0;
    for (int& count : state.priorityCount)
        count = 0;

    for (int i = 1; i <= state.wordCount; ++i) {
        const int priority = entryAt(state.mainList, i).priority;
        if (priority == state.selectedPriority)
            ++state.selectedCount;
        ++state.totalCount;
        if (priority >= 1 && priority <= 5)
            ++state.priorityCountOf(priority);
    }
    if (state.selectedPriority == AppState::allPriorities)
        state.selectedCount = state.totalCount;
}
