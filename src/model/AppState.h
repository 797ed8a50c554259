#pragma once

#include "Limits.h"
#include "ListLanguages.h"
#include "TextEncoding.h"
#include "WordEntry.h"

#include <QList>
#include <QString>

// Told of each change to the open list and to its file as it is made, by
// whatever makes it (the file commands and the rules of the modes), so that
// the views of the list follow it without asking.
class ListObserver {
public:
    virtual ~ListObserver() = default;
    virtual void listReplaced() = 0; // another list comes: loaded, imported or new
    virtual void listChanged() = 0;  // entries came, went, changed or moved
    // The entry at `position` (1-based) changed in place; no entry came,
    // went or moved. A view that keeps nothing finer takes it as any change.
    virtual void entryChanged([[maybe_unused]] int position) { listChanged(); }
    virtual void fileChanged() = 0; // the list is tied to another file, or to none
    // The languages of the list's texts changed (chosen, imported, read
    // with its file, or gone with the list).
    virtual void listLanguagesChanged() {}
};

// The open vocabulary and what outlives every mode: its words, the file they
// came from, whether they are saved, and the entry the window shows. main()
// creates it once; tests make their own. Each mode keeps its own working
// state beside its controller. Positions in the list count from 1, as the
// program shows them; entryAt() is the only place that knows the storage
// starts at 0.
struct AppState {
    QList<WordEntry> mainList; // the open vocabulary, positions 1..wordCount()
    int browsePos = 0;         // the entry shown while browsing; 0 for none

    QString filePath;
    bool isSaved = true;
    // How the file was read, and so how it is written while it can hold the
    // list; Windows-1252 for a list tied to no file.
    TextEncoding encoding = TextEncoding::Windows1252;
    // The languages of the list's texts, as far as they are known.
    ListLanguages languages;

    // Told of every change to mainList and filePath; none in most tests.
    ListObserver* observer = nullptr;

    int wordCount() const { return static_cast<int>(mainList.size()); }
};

// Entry at a 1-based position of a list. A position outside 1..size is a
// fault of the caller: it ends the program with a message here rather than
// letting a wrong entry be read or written.
WordEntry& entryAt(QList<WordEntry>& list, int position);
const WordEntry& entryAt(const QList<WordEntry>& list, int position);

// A file is open or there are words: the commands that work on a vocabulary apply.
bool vocabularyOpen(const AppState& state);

// The open list has at least one word: the commands that show words apply.
inline bool hasWords(const AppState& state)
{
    return state.wordCount() > 0;
}

// Shows the first entry, or none when there are no words.
inline void showFirstEntry(AppState& state)
{
    state.browsePos = hasWords(state) ? 1 : 0;
}

// Every change to mainList ends with this, and every change of filePath and
// of languages goes through setFilePath and setLanguages: the observer is told.
void announceListChanged(AppState& state);
// A change to the entry at `position` alone (its texts or its priority) may
// end with this instead.
void announceEntryChanged(AppState& state, int position);
void setFilePath(AppState& state, const QString& path);
void setLanguages(AppState& state, const ListLanguages& languages);

// No words, and nothing shown: another list comes, and the encoding and
// languages of this one go with it. Asks nothing and leaves isSaved alone.
void clearList(AppState& state);
