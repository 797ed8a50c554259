/*
 * Lets the user pick the open list's languages, applies them through setLanguages and, for a list
 * tied to a file, stores them under that path.
 */
#include "ListLanguagesCommand.h"

#include "Dialogs.h"
#include "LanguageMemory.h"
#include "model/AppState.h"

bool chooseListLanguages(AppState& state, Dialogs& dialogs, LanguageMemory& memory)
{
    const std::optional<ListLanguages> chosen = dialogs.chooseLanguages(state.languages);
    // A Cancel or an unchanged choice returns false and changes and stores nothing.
    if (!chosen || *chosen == state.languages)
        return false;
    setLanguages(state, *chosen);
    if (!state.filePath.isEmpty())
        memory.remember(state.filePath, state.languages);
    return true;
}
