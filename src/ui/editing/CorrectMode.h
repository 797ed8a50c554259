#pragma once

#include "model/WordEntry.h"

#include <QObject>

struct AppState;
class Dialogs;
class EnterController;
class Form1;
class ModeOwner;

// Correct mode: the texts of the entry on display, unlocked; OK writes them
// back (priority and place stay), Cancel drops them.
class CorrectController : public QObject {
    Q_OBJECT

public:
    CorrectController(Form1& form, AppState& state, Dialogs& dialogs, ModeOwner& modes,
                      EnterController& enter);

    void startCorrecting();
    void accept();
    void cancel();

private:
    // Closing the window with changed texts asks before they are lost.
    bool mayClose();

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    ModeOwner& m_modes;
    EnterController& m_enter;
    WordEntry m_shown; // the entry as the boxes were filled from it
};
