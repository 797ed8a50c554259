/*
 * Correct mode fills the entry boxes from the entry at browsePos and keeps that copy in m_shown.
 * OK writes the typed texts back at the same position, then returns to enter mode on that entry.
 * Cancel returns to enter mode without writing and without asking. Closing the window asks first,
 * but only when the texts differ from m_shown.
 */
#include "CorrectMode.h"

#include "EditingFaces.h"
#include "EnterMode.h"
#include "commands/Messages.h"
#include "model/AppState.h"
#include "rules/ListEdits.h"
#include "ui/main/EntryBoxes.h"
#include "ui/main/Form1.h"
#include "ui/main/ModeOwner.h"

#include <QPushButton>

CorrectController::CorrectController(Form1& form, AppState& state, Dialogs& dialogs,
                                     ModeOwner& modes, EnterController& enter)
    : QObject(&form), m_form(form), m_state(state), m_dialogs(dialogs), m_modes(modes),
      m_enter(enter)
{
    m_modes.setFace(Mode::Correct, correctFace());
    connect(m_form.Command31, &QPushButton::clicked, this, &CorrectController::startCorrecting);
    connect(m_form.Command19, &QPushButton::clicked, this, &CorrectController::accept);
    connect(m_form.Command20, &QPushButton::clicked, this, &CorrectController::cancel);
    m_modes.setCloseCheck(Mode::Correct, [this] { return mayClose(); });
}

bool CorrectController::mayClose()
{
    WordEntry typed = entryTexts(m_form, &m_shown);
    // Priority is copied from the shown entry so the comparison only weighs the texts; unchanged
    // boxes then close without a question.
    typed.priority = m_shown.priority;
    return typed == m_shown ||
           Messages::askYes(m_dialogs, QStringLiteral("Do you want to give up your correction?"),
                            Dialogs::Answer::No);
}

void CorrectController::startCorrecting()
{
    if (!hasWords(m_state))
        return;
    // The copy is taken before the face changes, so mayClose and accept compare against exactly
    // what was put into the boxes.
    m_shown = entryAt(m_state.mainList, m_state.browsePos);
    m_modes.switchTo(Mode::Correct);
    clearEntryBoxes(m_form);
    putEntryTexts(m_form, m_shown); // each caret after its last character
}

void CorrectController::accept()
{
    // Only the texts are written at browsePos; priority and place stay with the entry.
    replaceTexts(m_state, m_state.browsePos, entryTexts(m_form, &m_shown));
    m_state.isSaved = false;
    m_enter.returnToBrowsePos(); // on the corrected entry
}

void CorrectController::cancel()
{
    m_enter.startEnterMode();
}
