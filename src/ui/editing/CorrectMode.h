#pragma once

#include "model/WordEntry.h"

#include <QObject>

struct AppState;
class EnterController;
class Form1;
class ModeOwner;

// Correct mode: the texts of the entry on display, unlocked; OK writes them
// back (priority and place stay), Cancel drops them.
class CorrectController : public QObject {
    Q_OBJECT

public:
    CorrectController(Form1& form, AppState& state, ModeOwner& modes, EnterController& enter);

    void startCorrecting();
    void accept();
    void cancel();

private:
    Form1& m_form;
    AppState& m_state;
    ModeOwner& m_modes;
    EnterController& m_enter;
    WordEntry m_shown; // the entry as the boxes were filled from it
};
