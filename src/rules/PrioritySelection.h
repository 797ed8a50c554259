#pragma once

struct AppState;

// The selection of learn mode: the words of one priority (1..5) or all of
// them (AppState::allPriorities).

// The priority learn mode starts on: the highest of 5..1 that has words
// after the census, 1 when none has.
int startPriority(const AppState& state);

// Counts the priorities and fills workList with the words of
// selectedPriority (all words for allPriorities), in list order, on entry 1.
void buildSelection(AppState& state);
