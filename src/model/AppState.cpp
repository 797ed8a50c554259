#include "AppState.h"

#include <QtGlobal>

namespace {

void checkPosition(const QList<WordEntry>& list, int position)
{
    if (position < 1 || position > list.size())
        qFatal("List position %d outside 1..%lld", position, static_cast<long long>(list.size()));
}

} // namespace

WordEntry& entryAt(QList<WordEntry>& list, int position)
{
    checkPosition(list, position);
    return list[position - 1];
}

const WordEntry& entryAt(const QList<WordEntry>& list, int position)
{
    checkPosition(list, position);
    return list[position - 1];
}

bool vocabularyOpen(const AppState& state)
{
    return state.wordCount() > 0 || !state.filePath.isEmpty();
}

void growMainList(AppState& state)
{
    state.mainList.append(WordEntry{});
}

void shrinkMainList(AppState& state)
{
    if (!state.mainList.isEmpty())
        state.mainList.removeLast();
}

void shrinkWorkList(AppState& state)
{
    if (!state.workList.isEmpty())
        state.workList.removeLast();
}

void clearWorkList(AppState& state)
{
    state.workList.clear();
    state.workPos = 0;
}

void clearLists(AppState& state)
{
    state.mainList.clear();
    state.workList.clear();
    state.browsePos = 0;
    state.workPos = 0;
}

// Lists are implicitly shared, so a full copy costs nothing until one side
// changes; the copy is still a separate list as far as every caller can tell.
void copyMainToWork(AppState& state)
{
    state.workList = state.mainList;
}

void copyWorkToMain(AppState& state)
{
    state.mainList = state.workList;
}

void countPriorities(AppState& state)
{
    if (!vocabularyOpen(state))
        return;

    state.selectedCount = 0;
    state.totalCount = 0;
    for (int& count : state.priorityCount)
        count = 0;

    for (const WordEntry& entry : std::as_const(state.mainList)) {
        const int priority = entry.priority;
        if (priority == state.selectedPriority)
            ++state.selectedCount;
        ++state.totalCount;
        if (priority >= 1 && priority <= 5)
            ++state.priorityCountOf(priority);
    }
    if (state.selectedPriority == AppState::allPriorities)
        state.selectedCount = state.totalCount;
}
