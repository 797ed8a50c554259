#pragma once

#include "CommandOutcome.h"
#include "model/PriorityCensus.h"
#include "wordfile/SafeSave.h"

struct AppState;
class Dialogs;
class SaveDialog;
class WindowCaption;

// Writes the words of `priority` (1..5) to a file of their own and then
// offers to remove them from the open list.
// `calls` are the system calls saving goes through; tests make them fail.
CommandOutcome savePriorityFile(AppState& state, int priority, Dialogs& dialogs,
                                WindowCaption& caption, SaveDialog& saveDialog,
                                const SaveCalls& calls = SaveCalls::system());

// The priority an opening of the Priorities dialog selects: the lowest one
// that has words after the census, 0 when none of 1..5 has any.
int firstPriorityWithWords(const PriorityCensus& census);
