#include "AccentKeys.h"

#include "rules/AccentKeys.h"
#include "rules/KeyCodes.h"
#include "ui/main/Form1.h"
#include "ui/toolkit/UiServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

AccentKeys::AccentKeys(Form1& form, UiServices& ui) : QObject(&form), m_form(form), m_ui(ui)
{
    for (QWidget* box : m_form.entryBoxes())
        box->installEventFilter(this);
    m_form.Text8->installEventFilter(this);
    m_form.installEventFilter(this);
}

bool AccentKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    if (watched == &m_form) {
        // The window's own keys: only where no control has the keyboard (a
        // key a text box passed on was recorded there already, and a
        // button's or the scroll bar's keys are not recorded).
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != &m_form && focus != m_form.clientArea())
            return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = keyCodeOf(key->key(), key->nativeScanCode());
    const QList<QChar> made = recordKeyDown(m_keys, code, shiftStateOf(key->modifiers()));
    if (made.isEmpty())
        return false; // the key goes on as usual
    // The key press types its letter first, then the letter is replaced
    // within this same event, so no key still waiting can come between.
    watched->event(event);
    for (QChar character : made) {
        m_ui.sendBackspace();
        m_ui.sendCharacter(character);
    }
    return true;
}
