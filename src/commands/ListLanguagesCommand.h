#pragma once

struct AppState;
class Dialogs;
class LanguageMemory;

// File > Languages…: the user chooses the languages of the open list. They
// change no word, so the list stays saved or unsaved as it was; a list tied
// to a file has them kept for that file at once, and a list tied to none
// keeps them until it is saved. True when they changed.
bool chooseListLanguages(AppState& state, Dialogs& dialogs, LanguageMemory& memory);
