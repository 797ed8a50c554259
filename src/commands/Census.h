#pragma once

#include "Dialogs.h"
#include "model/AppState.h"

// The priority census as a window takes it: under the busy pointer.
inline void countPriorities(AppState& state, Dialogs& dialogs)
{
    BusyPointer busy(dialogs);
    countPriorities(state);
}
