#pragma once

#include "CommandOutcome.h"
#include "wordfile/SafeSave.h"

#include <QString>

#include <optional>

struct AppState;
class Dialogs;
class FileFolders;
class SaveDialog;
class WindowCaption;

// File > Import… and File > Export…: word lists of other programs (KVTML,
// CSV, tab-separated and flash-card text) and the program's own word file
// brought into the list, and the list written out as KVTML or CSV.
//
// Import asks what Load asks, reads the whole file on a worker (the user may
// cancel a long read, which leaves the list as it was) and changes the list
// only once the file has been read and the user has accepted what cannot be
// taken over as it was; empty rows are skipped without a question. Then it
// tells what came in. The imported list is tied to no file: the caption
// names none and Save asks for a word file name, proposing the imported
// file's name with the word file's ending, so that a word file is never
// written over the file it came from. The languages the file names (KVTML's
// identifiers) become the list's; words added to a list keep its languages
// when it has any, and so does the title a KVTML file gives.
//
// KVTML is exported with the list's languages as its identifiers' names and
// locales, and with the list's title (the file's name when it has none).
//
// Export proposes the name of the list's file with the ending last exported,
// writes through the same no-loss save as the word file, says how many
// entries went into which file, and never changes which file the list is
// tied to, nor whether it counts as saved.
//
// Each dialog opens in the folder of its kind of file: imports where the
// last import came from, exports where the last export went, and the word
// file Save proposes after an import where word files were last saved or
// loaded.
class ImportExport {
public:
    // `saveDialog` is the one Save uses: an import proposes its name there.
    // `folders` are those of every file dialog.
    ImportExport(AppState& state, Dialogs& dialogs, WindowCaption& caption, SaveDialog& saveDialog,
                 FileFolders& folders);

    // Import's questions, then the open dialog, unless `chosen` names the
    // file already (a recent file).
    CommandOutcome importList(const std::optional<QString>& chosen = std::nullopt);
    // A file named on the command line: imported into the empty list
    // without Load's questions.
    CommandOutcome importFile(const QString& path);
    CommandOutcome exportList();

    // The file the list was last imported from, once, if an import has
    // changed the list since the last call: for the recent files.
    std::optional<QString> takeImported();

    // The system calls saving goes through; tests make them fail.
    void setSaveCalls(const SaveCalls& calls) { m_saveCalls = &calls; }

private:
    CommandOutcome readIntoList(const QString& path, bool merge);
    // A failure of reading the file, titled as Load titles it.
    void showProblem(const QString& text);
    // Anything else that stops an import: about what the file holds.
    void showRefusal(const QString& text);
    // The name Export proposes: the list's file's, with the ending last exported.
    QString proposedExportName() const;

    AppState& m_state;
    Dialogs& m_dialogs;
    WindowCaption& m_caption;
    SaveDialog& m_saveDialog;
    FileFolders& m_folders;
    std::optional<QString> m_imported;
    QString m_importName; // the import dialog proposes the file it last chose
    QString m_exportName; // the file last exported to
    const SaveCalls* m_saveCalls = &SaveCalls::system();
};

// Whether the file at `path` holds something other than a word file, so
// that naming it on the command line imports it rather than loading it. A
// file that cannot be read, an empty one and a word file (damaged or not)
// are left to Load, which reports them as it always has.
bool holdsOtherThanWordFile(const QString& path);
