#pragma once

#include "commands/ImportExport.h"
#include "ui/main/WindowContext.h"

#include <QObject>

class FileController;
class MainController;
class WindowCaption;

// File > Import… and File > Export…, which apply in idle mode (Export when
// there are words), and a file of another program named on the command line.
class ImportExportController : public QObject {
    Q_OBJECT

public:
    // `caption` names the file read or written in the window's title.
    ImportExportController(const WindowContext& window, WindowCaption& caption);

    // A file named on the command line, once the start-up notice has gone:
    // a word file (or one that cannot be read) is opened as Load opens it,
    // any other file is imported into the empty list.
    void openWhenStarted(MainController& main, FileController& files, const QString& path);

    void importList();
    void exportList();

    ImportExport& commands() { return m_commands; }

private:
    void updateItems();
    void follow(CommandOutcome outcome);

    Form1& m_form;
    AppState& m_state;
    ModeOwner& m_modes;
    ImportExport m_commands;
};
