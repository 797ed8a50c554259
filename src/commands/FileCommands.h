#pragma once

#include "CommandOutcome.h"
#include "SaveDialog.h"
#include "wordfile/SafeSave.h"

#include <QString>

struct AppState;
class Dialogs;
class WindowCaption;

// When New asks "Do you want to delete all words without saving?".
enum class NewAsks {
    WhenWordsUnsaved,      // File > New: only unsaved words are worth a question
    WhenListOrFileUnsaved, // the New button: also a file whose words were all deleted
};

// Load, Save, Save As and New: they tie the open list to word files and keep
// filePath, isSaved and the caption up to date. Questions, dialogs and the
// busy pointer go through the dialog seam; every failure is reported. Each
// returns what became of it; the window's face is the caller's business.
class FileCommands {
public:
    FileCommands(AppState& state, Dialogs& dialogs, WindowCaption& caption);

    CommandOutcome load();
    CommandOutcome save();
    CommandOutcome saveAs();
    CommandOutcome newList(NewAsks asks);

    // Save Priority shares the save dialog and its proposed name.
    SaveDialog& saveDialog() { return m_saveDialog; }

    // The system calls saving goes through; tests make them fail.
    void setSaveCalls(const SaveCalls& calls) { m_saveCalls = &calls; }

private:
    CommandOutcome saveFileAs();
    // Writes mainList to `path`, which becomes filePath once it is written;
    // a failure is reported and gives false.
    bool writeListTo(const QString& path);
    void updateCaption();

    AppState& m_state;
    Dialogs& m_dialogs;
    WindowCaption& m_caption;
    QString m_openDialogFileName; // the open dialog proposes the file it last chose
    SaveDialog m_saveDialog;
    const SaveCalls* m_saveCalls = &SaveCalls::system();
};
