/*
 * Connects File > Import, File > Export and re-imports from Open Recent to the ImportExport
 * commands. Those commands share Save's dialog and folders with FileController. Before each
 * command, the items' enabled state is worked out again, so a command runs only in idle mode, and
 * Export only with words. After it, follow returns to idle when the command ended, puts an
 * imported file first in the recent files, and refreshes the items.
 */
#include "ImportExportController.h"

#include "FileController.h"
#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/ModeOwner.h"

#include <QAction>
#include <QMenu>

// Import and Export are handed the same save dialog and folders that FileController's commands
// use.
ImportExportController::ImportExportController(const WindowContext& window, FileController& files)
    : QObject(&window.form), m_form(window.form), m_files(files), m_state(window.state),
      m_modes(window.modes), m_commands(window.state, window.dialogs, files,
                                        files.commands().saveDialog(), files.commands().folders())
{
    connect(&files, &FileController::importRequested, this, &ImportExportController::importRecent);
    connect(m_form.Import, &QAction::triggered, this, &ImportExportController::importList);
    connect(m_form.Export, &QAction::triggered, this, &ImportExportController::exportList);
    // The items are reached only through the menu: set them as it opens,
    // and as the mode changes, for whoever reads them between.
    connect(m_form.File, &QMenu::aboutToShow, this, &ImportExportController::updateItems);
    connect(&m_modes, &ModeOwner::modeChanged, this, &ImportExportController::updateItems);
    updateItems();
}

void ImportExportController::updateItems()
{
    const bool idle = m_modes.current() == Mode::Idle;
    m_form.Import->setEnabled(idle);
    m_form.Export->setEnabled(idle && hasWords(m_state));
}

void ImportExportController::follow(CommandOutcome outcome)
{
    if (outcome == CommandOutcome::Ended)
        m_modes.switchTo(Mode::Idle);
    // A path given back by the command goes first in the recent files, marked as imported.
    if (const std::optional<QString> imported = m_commands.takeImported())
        m_files.rememberImportedFile(*imported);
    updateItems();
}

void ImportExportController::importList()
{
    // The state is recomputed here, so a command runs only in idle mode, whatever the item last
    // showed.
    updateItems();
    if (m_form.Import->isEnabled())
        follow(m_commands.importList());
}

void ImportExportController::importRecent(const QString& path)
{
    updateItems();
    if (m_form.Import->isEnabled())
        follow(m_commands.importList(path));
}

void ImportExportController::exportList()
{
    updateItems();
    if (m_form.Export->isEnabled())
        follow(m_commands.exportList());
}

void ImportExportController::openWhenStarted(MainController& main, FileController& files,
                                             const QString& path)
{
    // A word file, or one that cannot be read, goes to FileController to be opened as Load would.
    // Any other file is imported once start-up has ended, queued like FileController's open.
    if (!holdsOtherThanWordFile(path)) {
        files.openWhenStarted(main, path);
        return;
    }
    const auto import = [this, path] { follow(m_commands.importFile(path)); };
    connect(&main, &MainController::startUpEnded, this, import, Qt::QueuedConnection);
}
