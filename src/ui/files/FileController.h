#pragma once

#include "commands/CommandHost.h"
#include "commands/FileCommands.h"

#include <QObject>

struct AppState;
class Form1;
class Form5;
class MainWindowSizer;
class Toolkit;

// Connects the file buttons and menu items of the main window, Save Priority
// with its dialog, and Statistics, to their commands.
class FileController : public QObject, public CommandHost {
    Q_OBJECT

public:
    FileController(Form1& form, AppState& state, Toolkit& toolkit, MainWindowSizer& sizer);

    FileCommands& commands() { return m_commands; }

    // "Save Priority": the census, then the dialog with the options that have words.
    Form5* openPrioritiesDialog();
    void acceptPrioritiesDialog(Form5& dialog);
    void showStatistics();

    void setCaption(const QString& caption) override;
    void showIdleMode() override;
    void setSaveEnabled(bool enabled) override;

private:
    void census();

    Form1& m_form;
    AppState& m_state;
    Toolkit& m_toolkit;
    MainWindowSizer& m_sizer;
    FileCommands m_commands;
};
