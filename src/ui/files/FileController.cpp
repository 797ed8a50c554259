#include "FileController.h"

#include "Form5.h"
#include "commands/PriorityFile.h"
#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/IdleMode.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/toolkit/Toolkit.h"
#include "ui/training/Form4.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

FileController::FileController(Form1& form, AppState& state, Toolkit& toolkit, MainWindowSizer& sizer)
    : QObject(&form), m_form(form), m_state(state), m_toolkit(toolkit), m_sizer(sizer),
      m_commands(state, toolkit, *this)
{
    connect(m_form.Command4, &QPushButton::clicked, this, [this] { m_commands.load(); });
    connect(m_form.Command5, &QPushButton::clicked, this, [this] { m_commands.save(); });
    connect(m_form.Command6, &QPushButton::clicked, this, [this] { m_commands.saveAsCommand(); });
    connect(m_form.Command26, &QPushButton::clicked, this, [this] { m_commands.newFromButton(); });
    connect(m_form.New, &QAction::triggered, this, [this] { m_commands.newFromMenu(); });
    connect(m_form.Command7, &QPushButton::clicked, this, &FileController::openPrioritiesDialog);
    connect(m_form.Command10, &QPushButton::clicked, this, &FileController::showStatistics);
}

void FileController::setCaption(const QString& caption)
{
    m_form.setWindowTitle(caption);
}

void FileController::showIdleMode()
{
    ::showIdleMode(m_form, m_state);
}

void FileController::setSaveEnabled(bool enabled)
{
    m_form.Command5->setEnabled(enabled);
}

void FileController::census()
{
    BusyPointer busy(m_toolkit);
    countPriorities(m_state);
}

Form5* FileController::openPrioritiesDialog()
{
    if (m_state.wordCount <= 0)
        return nullptr;
    census();
    auto* dialog = new Form5(&m_form);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_sizer.placeDialog(*dialog, Form5::designWidth, Form5::designHeight);
    for (int p = 1; p <= 5; ++p)
        dialog->option(p)->setEnabled(m_state.priorityCountOf(p) != 0);
    dialog->selectPriority(firstPriorityWithWords(m_state));
    connect(dialog->Command29, &QPushButton::clicked, this, [this, dialog] { acceptPrioritiesDialog(*dialog); });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void FileController::acceptPrioritiesDialog(Form5& dialog)
{
    m_state.savePriority = dialog.selectedPriority();
    savePriorityFile(m_state, m_toolkit, *this, m_commands);
    m_state.workPos = 0;
    m_state.workCount = 0;
    dialog.accept();
}

void FileController::showStatistics()
{
    census();
    auto* statistics = new Form4(m_state.filePath);
    statistics->setAttribute(Qt::WA_DeleteOnClose);
    m_sizer.placeDialog(*statistics, Form4::designWidth, Form4::designHeight);
    statistics->showCounts(m_state);
    statistics->setWindowModality(Qt::ApplicationModal);
    statistics->show();
}
