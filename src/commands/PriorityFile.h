#pragma once

struct AppState;
class CommandHost;
class FileCommands;
class Toolkit;

// Writes the words of priority savePriority to a file of their own and then
// offers to remove them from the open list.
void savePriorityFile(AppState& state, Toolkit& toolkit, CommandHost& host, FileCommands& files);

// The priority an opening of the Priorities dialog selects: the lowest one
// that has words after the census, 0 when none of 1..5 has any.
int firstPriorityWithWords(const AppState& state);
