#include "PrioritySelection.h"

#include "model/AppState.h"

int startPriority(const AppState& state)
{
    for (int priority = 5; priority >= 2; --priority) {
        if (state.priorityCountOf(priority) > 0)
            return priority;
    }
    return 1;
}

void buildSelection(AppState& state)
{
    countPriorities(state);
    state.workPos = 1;
    if (state.selectedPriority == AppState::allPriorities) {
        copyMainToWork(state);
        return;
    }
    QList<WordEntry> selection;
    selection.reserve(state.selectedCount);
    for (const WordEntry& entry : std::as_const(state.mainList)) {
        if (entry.priority == state.selectedPriority)
            selection.append(entry);
    }
    state.workList = std::move(selection);
}
