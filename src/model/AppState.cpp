/*
 * Gives 1-based access to the open list and makes the changes that tell the observer. setFilePath
 * and setLanguages compare before they write, so setting the same value again raises no notice.
 * clearList tells listReplaced before listChanged, then drops the languages through setLanguages.
 */
#include "AppState.h"

#include <QtGlobal>

namespace {

void checkPosition(const QList<WordEntry>& list, int position)
{
    // For a list of 3, positions 1 to 3 pass; 0 (what browsePos holds when nothing is shown) and 4
    // both end the program.
    if (position < 1 || position > list.size())
        qFatal("List position %d outside 1..%lld", position, static_cast<long long>(list.size()));
}

} // namespace

WordEntry& entryAt(QList<WordEntry>& list, int position)
{
    checkPosition(list, position);
    // Position 1 is storage index 0.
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

void clearList(AppState& state)
{
    state.mainList.clear();
    state.browsePos = 0;
    state.encoding = TextEncoding::Windows1252;
    // listReplaced comes first, so views reset before they hear of the emptied list.
    if (state.observer)
        state.observer->listReplaced();
    announceListChanged(state);
    // This notifies only when the old languages were not already empty.
    setLanguages(state, {});
}

void announceListChanged(AppState& state)
{
    if (state.observer)
        state.observer->listChanged();
}

void announceEntryChanged(AppState& state, int position)
{
    if (state.observer)
        state.observer->entryChanged(position);
}

void setFilePath(AppState& state, const QString& path)
{
    // An unchanged path returns before the encoding reset and sends no fileChanged.
    if (state.filePath == path)
        return;
    state.filePath = path;
    // A list tied to no file is written as a new file is.
    if (path.isEmpty())
        state.encoding = TextEncoding::Windows1252;
    if (state.observer)
        state.observer->fileChanged();
}

void setLanguages(AppState& state, const ListLanguages& languages)
{
    if (state.languages == languages)
        return;
    state.languages = languages;
    if (state.observer)
        state.observer->listLanguagesChanged();
}
