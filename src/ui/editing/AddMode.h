#pragma once

#include <QObject>

struct AppState;
class Dialogs;
class EnterController;
class Form1;
class ModeOwner;

// Add mode: one new entry typed into the empty boxes, kept with OK (at
// priority 5, at the end of the list) or given up with Cancel.
class AddController : public QObject {
    Q_OBJECT

public:
    AddController(Form1& form, AppState& state, Dialogs& dialogs, ModeOwner& modes,
                  EnterController& enter);

    void startAdding();
    void accept();
    void cancel();

private:
    // True when nothing is typed, or the user gives the typed word up.
    bool mayGiveUp();

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    ModeOwner& m_modes;
    EnterController& m_enter;
};
