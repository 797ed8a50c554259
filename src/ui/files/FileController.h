#pragma once

#include "commands/Caption.h"
#include "commands/FileCommands.h"
#include "ui/main/WindowContext.h"
#include "ui/toolkit/SettingsFolderMemory.h"
#include "ui/toolkit/SettingsLanguageMemory.h"

#include <QObject>

class Form5;
class MainController;

// Connects the file buttons and menu items of the main window, Save Priority
// with its dialog, and Statistics, to their commands, and gives the window
// the face that follows each command.
class FileController : public QObject, public WindowCaption {
    Q_OBJECT

public:
    explicit FileController(const WindowContext& window);

    // A word file named on the command line: opened as Load opens a file
    // into the empty list, once the start-up notice has gone, so that the
    // main window is there and a Disk Error box stands over it.
    void openWhenStarted(MainController& main, const QString& path);
    // Saves that were cut off and left their file damaged are reported once
    // the start-up notice has gone, and their old contents offered back.
    // Connected before openWhenStarted, it comes first.
    void offerUnfinishedSavesWhenStarted(MainController& main);

    // "Save Priority": the census, then the dialog with the options that have words.
    Form5* openPrioritiesDialog();
    void acceptPrioritiesDialog(Form5& dialog);
    void showStatistics();
    // File > Languages…: the languages of the open list, kept at once for
    // its file in the settings. They change no word: the list stays saved
    // or unsaved as it was.
    void chooseLanguages();

    void setCaption(const QString& caption) override;

    // File > Open Recent: the last word files opened or saved and files
    // imported, most recent first; choosing a word file runs Load on it,
    // with Load's questions, and an imported file asks for its import again.
    void fillRecentMenu();
    void openRecent(const QString& path);
    static QStringList recentFiles();
    // The recent files that were imported.
    static QStringList importedRecentFiles();
    // An imported file goes first in the recent files, marked as imported.
    void rememberImportedFile(const QString& path);

    FileCommands& commands() { return m_commands; }

signals:
    // A recent file that was imported was chosen: Import is to read it.
    void importRequested(const QString& path);

private:
    void follow(CommandOutcome outcome);
    // After every command: the open word file goes first in the recent files.
    void rememberOpenFile();
    void rememberRecent(const QString& path, bool byImport);

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    MainWindowSizer& m_sizer;
    ModeOwner& m_modes;
    SettingsLanguageMemory m_languageMemory;
    SettingsFolderMemory m_folderMemory;
    FileCommands m_commands;
};
