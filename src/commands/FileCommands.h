#pragma once

#include "wordfile/WordFile.h"

#include <QString>

struct AppState;
class CommandHost;
class Toolkit;

// Load, Save, Save As and New: they tie the open list to word files and keep
// filePath, isSaved and the caption up to date. Questions, dialogs and the
// busy pointer go through the toolkit seam; every failure is reported.
class FileCommands {
public:
    static inline const QString filter =
        QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");

    FileCommands(AppState& state, Toolkit& toolkit, CommandHost& host);

    void load();
    void save();
    void saveAsCommand(); // the "Save As" button: saveFileAs, then clearWorkList
    void newFromButton();
    void newFromMenu();

    void saveFile();
    void saveFileAs();
    void updateCaption();

    // The open and the save dialog each propose the file name last chosen in
    // them; Save Priority shares the save dialog.
    QString openDialogFileName;
    QString saveDialogFileName;

    // Asks for a path in the save dialog, with the overwrite question, again
    // after a No. Nothing when the user cancelled; `declined` tells whether
    // an overwrite was declined on the way.
    std::optional<QString> chooseSavePath(bool& declined);

    // Reports a failure of the word file; the entry a text could not be
    // stored for is named from workList.
    void reportFailure(const WordFileResult& result);

private:
    void newList(bool askAlsoWithoutWords);
    // Writes mainList to filePath; a failure is reported and gives false.
    bool writeListToOpenFile();

    AppState& m_state;
    Toolkit& m_toolkit;
    CommandHost& m_host;
};
