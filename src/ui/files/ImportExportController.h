#pragma once

#include "commands/ImportExport.h"
#include "ui/main/WindowContext.h"

#include <QObject>

class FileController;
class MainController;

// File > Import… and File > Export…, which apply in idle mode (Export when
// there are words), and a file of another program named on the command line.
class ImportExportController : public QObject {
    Q_OBJECT

public:
    // `files` puts the caption in the window's title, shares Save's dialog
    // and keeps the recent files.
    ImportExportController(const WindowContext& window, FileController& files);

    // A file named on the command line, once the start-up notice has gone:
    // a word file (or one that cannot be read) is opened as Load opens it,
    // any other file is imported into the empty list.
    void openWhenStarted(MainController& main, FileController& files, const QString& path);

    void importList();
    // A recent file that was imported, imported again with Import's questions.
    void importRecent(const QString& path);
    void exportList();

    ImportExport& commands() { return m_commands; }

private:
    void updateItems();
    void follow(CommandOutcome outcome);

    Form1& m_form;
    FileController& m_files;
    AppState& m_state;
    ModeOwner& m_modes;
    ImportExport m_commands;
};
