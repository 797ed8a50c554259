#pragma once

#include "CommandOutcome.h"
#include "wordfile/SafeSave.h"

#include <QString>

struct AppState;
class Dialogs;
class WindowCaption;

// File > Import… and File > Export…: word lists of other programs (KVTML,
// CSV, tab-separated and flash-card text) and the program's own word file
// brought into the list, and the list written out as KVTML or CSV.
//
// Import asks what Load asks, reads the whole file first and changes the list
// only once the file has been read and the user has accepted what cannot be
// taken over as it was. The imported list is tied to no file: the caption
// names none and Save asks for a word file name, so that a word file is never
// written over the file it came from.
//
// Export writes through the same no-loss save as the word file and never
// changes which file the list is tied to, nor whether it counts as saved.
class ImportExport {
public:
    ImportExport(AppState& state, Dialogs& dialogs, WindowCaption& caption);

    CommandOutcome importList();
    // A file named on the command line: imported into the empty list
    // without Load's questions.
    CommandOutcome importFile(const QString& path);
    CommandOutcome exportList();

    // The system calls saving goes through; tests make them fail.
    void setSaveCalls(const SaveCalls& calls) { m_saveCalls = &calls; }

private:
    CommandOutcome readIntoList(const QString& path, bool merge);
    void showProblem(const QString& text);

    AppState& m_state;
    Dialogs& m_dialogs;
    WindowCaption& m_caption;
    QString m_importName; // each dialog proposes the file it last chose
    QString m_exportName;
    const SaveCalls* m_saveCalls = &SaveCalls::system();
};

// Whether the file at `path` holds something other than a word file, so
// that naming it on the command line imports it rather than loading it. A
// file that cannot be read, an empty one and a word file (damaged or not)
// are left to Load, which reports them as it always has.
bool holdsOtherThanWordFile(const QString& path);
