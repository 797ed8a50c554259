/*
 * Ties the main window's file buttons and menu items to FileCommands, and turns each command's
 * outcome into a mode change through follow. The recent files live in the program settings as two
 * lists: RecentFiles, and ImportedRecentFiles, which marks the ones that came by import.
 * openRecent uses that mark to send a choice either to Load or out as an import request. Opening a
 * file at start-up happens in two steps: a quiet open while the notice shows, and an open with
 * questions after start-up ends. A shared flag keeps the file from being opened twice.
 */
#include "FileController.h"

#include "Form4.h"
#include "Form5.h"
#include "Version.h"
#include "commands/Census.h"
#include "commands/Dialogs.h"
#include "commands/ListLanguagesCommand.h"
#include "commands/PriorityFile.h"
#include "model/AppState.h"
#include "rules/RecentFiles.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/main/OpenList.h"
#include "ui/toolkit/ModalDialog.h"
#include "ui/toolkit/Settings.h"
#include "wordfile/FileName.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

FileController::FileController(const WindowContext& window)
    : QObject(&window.form), m_form(window.form), m_state(window.state), m_dialogs(window.dialogs),
      m_sizer(window.sizer), m_modes(window.modes), m_commands(window.state, window.dialogs, *this)
{
    // The two memories are members built before m_commands, and it receives them here, before any
    // connected button can run a command.
    m_commands.setLanguageMemory(m_languageMemory);
    m_commands.folders().setMemory(m_folderMemory);
    // Each button runs its command and hands the outcome to follow, which sets the mode.
    connect(m_form.Command4, &QPushButton::clicked, this, [this] { follow(m_commands.load()); });
    connect(m_form.Command5, &QPushButton::clicked, this, [this] { follow(m_commands.save()); });
    connect(m_form.Command6, &QPushButton::clicked, this, [this] { follow(m_commands.saveAs()); });
    // The button also asks when the list or its file is unsaved. The New menu item asks only when
    // words are unsaved.
    connect(m_form.Command26, &QPushButton::clicked, this,
            [this] { follow(m_commands.newList(NewAsks::WhenListOrFileUnsaved)); });
    connect(m_form.New, &QAction::triggered, this,
            [this] { follow(m_commands.newList(NewAsks::WhenWordsUnsaved)); });
    connect(m_form.Command7, &QPushButton::clicked, this, &FileController::openPrioritiesDialog);
    // Open Recent runs Load, so it is there exactly while Load is.
    connect(m_form.Load, &QAction::changed, this,
            [this] { m_form.Recent->menuAction()->setEnabled(m_form.Load->isEnabled()); });
    // Sets the state once now, because changed fires only on later changes.
    m_form.Recent->menuAction()->setEnabled(m_form.Load->isEnabled());
    // The menu is rebuilt each time it opens, so it always reads the settings as they are then.
    connect(m_form.Recent, &QMenu::aboutToShow, this, &FileController::fillRecentMenu);
    // The file the list is tied to is the most recent one.
    connect(&window.list, &OpenList::filePathChanged, this, &FileController::rememberOpenFile);
    connect(m_form.Command10, &QPushButton::clicked, this, &FileController::showStatistics);
    connect(m_form.Languages, &QAction::triggered, this, &FileController::chooseLanguages);
}

void FileController::setCaption(const QString& caption)
{
    m_form.setWindowTitle(caption);
}

void FileController::openWhenStarted(MainController& main, const QString& path)
{
    // Read while the notice shows, so that the window comes with the list;
    // a file that needs a question or a message is opened once the window
    // is there, so that the box stands over it. Queued: the window is shown
    // and the notice's timer or close has returned first.
    auto openedEarly = std::make_shared<bool>(false);
    // A file that opens without any question is read here, and the window is prepared in idle
    // mode. The flag, shared with the later open, makes that open skip the file.
    connect(&main, &MainController::noticeShown, this, [this, path, openedEarly] {
        *openedEarly = m_commands.openWithoutQuestions(path);
        if (*openedEarly)
            m_modes.prepare(Mode::Idle);
    });
    const auto open = [this, path, openedEarly] {
        if (!*openedEarly)
            follow(m_commands.open(path));
    };
    // Queued, so the open runs after startUpEnded's emitter has returned.
    connect(&main, &MainController::startUpEnded, this, open, Qt::QueuedConnection);
}

void FileController::offerUnfinishedSavesWhenStarted(MainController& main)
{
    connect(
        &main, &MainController::startUpEnded, this,
        [this] { follow(m_commands.offerUnfinishedSaves()); }, Qt::QueuedConnection);
}

void FileController::follow(CommandOutcome outcome)
{
    // Kept leaves the mode as it is. Ended returns to idle. SaveFailed refreshes the window after
    // the failed save.
    switch (outcome) {
    case CommandOutcome::Kept:
        break;
    case CommandOutcome::Ended:
        m_modes.switchTo(Mode::Idle);
        break;
    case CommandOutcome::SaveFailed:
        m_modes.refreshAfterFailedSave();
        break;
    }
}

Form5* FileController::openPrioritiesDialog()
{
    // Without words there is no dialog, and the caller gets null.
    if (!hasWords(m_state))
        return nullptr;
    const PriorityCensus census = takeCensus(m_state, m_dialogs);
    auto* dialog = new Form5(&m_form);
    m_sizer.placeDialog(*dialog, Form5::designWidth, Form5::designHeight);
    dialog->Frame3->enableWithWords(census);
    // The first priority that has words is chosen, replacing the dialog's own default of priority
    // 1.
    dialog->Frame3->selectPriority(firstPriorityWithWords(census));
    connect(dialog->Command29, &QPushButton::clicked, this,
            [this, dialog] { acceptPrioritiesDialog(*dialog); });
    showModal(*dialog, m_form);
    return dialog;
}

void FileController::acceptPrioritiesDialog(Form5& dialog)
{
    // The choice is read while the dialog is still open. The outcome is applied only after the
    // dialog has been accepted.
    const CommandOutcome outcome = savePriorityFile(m_state, dialog.Frame3->selectedPriority(),
                                                    m_dialogs, *this, m_commands.saveDialog());
    dialog.accept();
    follow(outcome);
}

void FileController::showStatistics()
{
    const PriorityCensus census = takeCensus(m_state, m_dialogs);
    auto* statistics = new Form4(displayedFileName(m_state.filePath));
    m_sizer.placeDialog(*statistics, Form4::designWidth, Form4::designHeight);
    statistics->showCounts(census);
    showModal(*statistics, m_form);
}

void FileController::chooseLanguages()
{
    chooseListLanguages(m_state, m_dialogs, m_languageMemory);
}

QStringList FileController::recentFiles()
{
    return programSettings()->value(QStringLiteral("RecentFiles")).toStringList();
}

void FileController::rememberOpenFile()
{
    // Told only when the list is tied to another file: that file comes first.
    if (!m_state.filePath.isEmpty())
        rememberRecent(m_state.filePath, false);
}

QStringList FileController::importedRecentFiles()
{
    return programSettings()->value(QStringLiteral("ImportedRecentFiles")).toStringList();
}

void FileController::rememberImportedFile(const QString& path)
{
    rememberRecent(path, true);
}

void FileController::rememberRecent(const QString& path, bool byImport)
{
    // A name that is not UTF-8 cannot be kept in the settings as it is.
    if (QString::fromUtf8(path.toUtf8()) != path)
        return;
    // Both lists are written together, so the imported marks are worked out against the new recent
    // list.
    const QStringList recent = withRecentFile(recentFiles(), path);
    programSettings()->setValue(QStringLiteral("RecentFiles"), recent);
    programSettings()->setValue(QStringLiteral("ImportedRecentFiles"),
                                withImportMark(importedRecentFiles(), recent, path, byImport));
}

void FileController::fillRecentMenu()
{
    QMenu* menu = m_form.Recent;
    menu->clear();
    const QStringList recent = recentFiles();
    const QString home = QDir::homePath();
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        QString shown = QDir::toNativeSeparators(path);
        // With '/' separators, a path such as "/home/x/a&b.wds" with home "/home/x" becomes
        // "~/a&b.wds".
        if (shown.startsWith(home + QLatin1Char('/')))
            shown = QLatin1Char('~') + shown.mid(home.size());
        // A single '&' would mark a shortcut letter. Doubling it shows one: "~/a&&b.wds" displays
        // as "~/a&b.wds".
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The leading "&1" makes the item's number its shortcut, as in "&1 ~/a&&b.wds".
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    // An empty list still shows a disabled line, so the menu is never blank.
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
}

void FileController::openRecent(const QString& path)
{
    // An item chosen while Load is off does nothing.
    if (!m_form.Load->isEnabled())
        return;
    // A path that is no longer a file is taken off RecentFiles and reported instead of being
    // opened.
    if (!QFileInfo(path).isFile()) {
        QStringList recent = recentFiles();
        recent.removeAll(path);
        programSettings()->setValue(QStringLiteral("RecentFiles"), recent);
        m_dialogs.showMessage({QStringLiteral("The file %1 is no longer there. It is taken off the "
                                              "recent files.")
                                   .arg(QDir::toNativeSeparators(path)),
                               programTitle(), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok,
                               Dialogs::Answer::Ok});
        return;
    }
    // Imported files go out through importRequested for the import side to read again. Other files
    // go through Load with its questions.
    if (importedRecentFiles().contains(path))
        emit importRequested(path);
    else
        follow(m_commands.load(path));
}
