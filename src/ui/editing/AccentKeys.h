#pragma once

#include "rules/AccentKeys.h"

#include <QObject>

class Form1;
class UiServices;

// The accent keys in the main window: every key pressed in Text1..Text8, or
// in the window itself when no control has the keyboard, is recorded; an
// accent key followed by a letter then replaces the typed letter by the
// accented character: the key press types its letter, then a Backspace and
// the character go to the focused control, all within the same key press.
class AccentKeys : public QObject {
    Q_OBJECT

public:
    AccentKeys(Form1& form, UiServices& ui);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& m_form;
    UiServices& m_ui;
    KeyHistory m_keys;
};
