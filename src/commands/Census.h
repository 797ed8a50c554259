#pragma once

#include "Dialogs.h"
#include "model/AppState.h"
#include "model/PriorityCensus.h"

// The priority census of the open list as a window takes it: under the busy
// pointer.
inline PriorityCensus takeCensus(const AppState& state, Dialogs& dialogs)
{
    BusyPointer busy(dialogs);
    return takeCensus(state.mainList);
}
