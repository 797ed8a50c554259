#include "AddMode.h"

#include "EditingFaces.h"
#include "EnterMode.h"
#include "commands/Messages.h"
#include "model/AppState.h"
#include "rules/ListEdits.h"
#include "ui/main/EntryBoxes.h"
#include "ui/main/Form1.h"
#include "ui/main/ModeOwner.h"

#include <QLabel>
#include <QPushButton>

AddController::AddController(Form1& form, AppState& state, Dialogs& dialogs, ModeOwner& modes,
                             EnterController& enter)
    : QObject(&form), m_form(form), m_state(state), m_dialogs(dialogs), m_modes(modes),
      m_enter(enter)
{
    m_modes.setFace(Mode::Add, addFace());
    connect(m_form.Command16, &QPushButton::clicked, this, &AddController::startAdding);
    connect(m_form.Command13, &QPushButton::clicked, this, &AddController::accept);
    connect(m_form.Command14, &QPushButton::clicked, this, &AddController::cancel);
    // Closing the window asks as Cancel does.
    m_modes.setCloseCheck(Mode::Add, [this] { return mayGiveUp(); });
}

bool AddController::mayGiveUp()
{
    return entryBoxesEmpty(m_form) ||
           Messages::askYes(m_dialogs, QStringLiteral("Do you want to give up your added word?"),
                            Dialogs::Answer::No);
}

void AddController::startAdding()
{
    if (m_state.wordCount() >= maxWords)
        return;
    clearEntryBoxes(m_form);
    m_modes.switchTo(Mode::Add);
    showPosition(m_form, 0, 0);
}

void AddController::accept()
{
    // Any text counts, blanks too; seven empty boxes add nothing.
    const bool added = !entryBoxesEmpty(m_form);
    if (added)
        appendEntry(m_state, entryTexts(m_form));
    clearEntryBoxes(m_form);
    m_state.isSaved = false;
    // Back in enter mode on the new entry, "Number: n of n", with the focus
    // on Add for the next word.
    if (added)
        m_enter.returnToBrowsePos();
    else
        m_enter.startEnterMode();
}

void AddController::cancel()
{
    if (!mayGiveUp())
        return; // typing goes on, nothing lost
    clearEntryBoxes(m_form);
    m_enter.startEnterMode();
}
