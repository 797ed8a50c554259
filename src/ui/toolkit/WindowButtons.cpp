#include "WindowButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool usable(const QPushButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

WindowButtons::WindowButtons(QWidget* window) : QObject(window), m_window(window)
{
    // Keys go to the focused control first; an application filter sees them
    // before a text box can take Enter for itself.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { markEnterTarget(); });
}

void WindowButtons::setDefaultButton(QPushButton* button)
{
    m_default = button;
    markEnterTarget();
}

void WindowButtons::markEnterTarget()
{
    // As in a dialog, the button Enter presses is the one drawn as the
    // default: the focused button, or else the default button.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QPushButton* target = focused && focused->window() == m_window ? focused : m_default.data();
    if (target == m_marked)
        return;
    if (m_marked)
        m_marked->setDefault(false);
    m_marked = target;
    if (m_marked)
        m_marked->setDefault(true);
}

void WindowButtons::setCancelButton(QPushButton* button)
{
    m_cancel = button;
}

bool WindowButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // An Alt letter that belongs to one button clicks it at once, as
        // Enter does; Qt's own short click animation would let keys typed
        // right after it reach the face the click is about to leave.
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (button && button->window() == m_window && !shortcut->isAmbiguous() && usable(button)) {
            button->click();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window || widget != QApplication::focusWidget())
        return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::ControlModifier) {
        auto* edit = qobject_cast<QPlainTextEdit*>(widget);
        if (edit && !edit->isReadOnly()) {
            edit->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        return false;
    }
    if (enter && modifiers == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(widget); usable(button)) {
            button->click();
            return true;
        }
        if (usable(m_default)) {
            m_default->click();
            return true;
        }
        // A line break is Ctrl+Enter, whether or not a default button is near.
        return qobject_cast<QPlainTextEdit*>(widget) != nullptr;
    }
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        if (usable(m_cancel)) {
            m_cancel->click();
            return true;
        }
        if (!m_cancel) {
            emit escapeWithoutCancel();
            return true;
        }
    }
    return false;
}
