#include "FileController.h"

#include "Form5.h"
#include "commands/Census.h"
#include "commands/Dialogs.h"
#include "commands/PriorityFile.h"
#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/ModalDialog.h"
#include "ui/training/Form4.h"
#include "wordfile/FileName.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

FileController::FileController(Form1& form, AppState& state, Dialogs& dialogs,
                               MainWindowSizer& sizer, ModeOwner& modes)
    : QObject(&form), m_form(form), m_state(state), m_dialogs(dialogs), m_sizer(sizer),
      m_modes(modes), m_commands(state, dialogs, *this)
{
    connect(m_form.Command4, &QPushButton::clicked, this, [this] { follow(m_commands.load()); });
    connect(m_form.Command5, &QPushButton::clicked, this, [this] { follow(m_commands.save()); });
    connect(m_form.Command6, &QPushButton::clicked, this, [this] { follow(m_commands.saveAs()); });
    connect(m_form.Command26, &QPushButton::clicked, this,
            [this] { follow(m_commands.newList(NewAsks::WhenListOrFileUnsaved)); });
    connect(m_form.New, &QAction::triggered, this,
            [this] { follow(m_commands.newList(NewAsks::WhenWordsUnsaved)); });
    connect(m_form.Command7, &QPushButton::clicked, this, &FileController::openPrioritiesDialog);
    connect(m_form.Command10, &QPushButton::clicked, this, &FileController::showStatistics);
}

void FileController::setCaption(const QString& caption)
{
    m_form.setWindowTitle(caption);
}

void FileController::openWhenStarted(MainController& main, const QString& path)
{
    // Queued: the window is shown and the notice's timer or close has
    // returned before the file is read or a box is shown.
    const auto open = [this, path] { follow(m_commands.open(path)); };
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
    if (m_state.wordCount() <= 0)
        return nullptr;
    countPriorities(m_state, m_dialogs);
    auto* dialog = new Form5(&m_form);
    m_sizer.placeDialog(*dialog, Form5::designWidth, Form5::designHeight);
    for (int p = 1; p <= 5; ++p)
        dialog->option(p)->setEnabled(m_state.priorityCountOf(p) != 0);
    dialog->selectPriority(firstPriorityWithWords(m_state));
    connect(dialog->Command29, &QPushButton::clicked, this,
            [this, dialog] { acceptPrioritiesDialog(*dialog); });
    showModal(*dialog, m_form);
    return dialog;
}

void FileController::acceptPrioritiesDialog(Form5& dialog)
{
    m_state.savePriority = dialog.selectedPriority();
    const CommandOutcome outcome =
        savePriorityFile(m_state, m_dialogs, *this, m_commands.saveDialog());
    clearWorkList(m_state);
    dialog.accept();
    follow(outcome);
}

void FileController::showStatistics()
{
    countPriorities(m_state, m_dialogs);
    auto* statistics = new Form4(displayedFileName(m_state.filePath));
    m_sizer.placeDialog(*statistics, Form4::designWidth, Form4::designHeight);
    statistics->showCounts(m_state);
    showModal(*statistics, m_form);
}
