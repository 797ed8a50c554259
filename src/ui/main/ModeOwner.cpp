/*
 * Keeps one Face for each mode and makes the form match it. apply shows and enables the controls
 * the face lists and hides all the others. It also locks entry boxes, sets tab stops and their
 * order, empties texts, sets the default and cancel buttons, and can give the focus. A close check
 * stored for a mode can veto closing while that mode is current. The constructor stores the idle
 * face, so Idle always has one.
 */
#include "ModeOwner.h"

#include "Form1.h"
#include "IdleFace.h"
#include "model/AppState.h"
#include "ui/toolkit/AutoSizeLabel.h"
#include "ui/toolkit/WindowButtons.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Controls that can take the keyboard focus at all; pictures and labels never do.
bool takesFocus(const QWidget* control)
{
    return qobject_cast<const QAbstractButton*>(control) ||
           qobject_cast<const QLineEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QAbstractSlider*>(control);
}

void setLocked(QWidget* box, bool locked)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(locked);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setReadOnly(locked);
}

void empty(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        setLabelText(label, QString());
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->clear();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        text->clear();
}

} // namespace

QPushButton* ModeOwner::button(std::optional<Control> control) const
{
    // No control, or one that is not a push button, gives null, which clears that button role.
    return control ? qobject_cast<QPushButton*>(m_form.control(*control)) : nullptr;
}

ModeOwner::ModeOwner(Form1& form, const AppState& state)
    : QObject(&form), m_form(form), m_state(state)
{
    setFace(Mode::Idle, idleFace(state));
}

void ModeOwner::setFace(Mode mode, const Face& face)
{
    // A second face for the same mode replaces the first.
    m_faces.insert(mode, face);
}

const Face* ModeOwner::face(Mode mode) const
{
    const auto it = m_faces.constFind(mode);
    return it == m_faces.constEnd() ? nullptr : &*it;
}

void ModeOwner::setCloseCheck(Mode mode, std::function<bool()> check)
{
    m_closeChecks.insert(mode, std::move(check));
}

bool ModeOwner::mayClose() const
{
    const auto check = m_closeChecks.constFind(m_mode);
    // A mode with no check never stops a close.
    return check == m_closeChecks.constEnd() || (*check)();
}

void ModeOwner::switchTo(Mode mode)
{
    apply(mode, true);
}

void ModeOwner::prepare(Mode mode)
{
    apply(mode, false);
}

void ModeOwner::applyRules(const Face& face)
{
    for (const ControlFace& c : face.controls) {
        QWidget* control = m_form.control(c.control);
        control->setVisible(c.shown());
        control->setEnabled(c.isEnabled());
    }
}

void ModeOwner::refresh()
{
    const Face* current = face(m_mode);
    Q_ASSERT(current);
    applyRules(*current);
}

void ModeOwner::giveFocus()
{
    const Face* current = face(m_mode);
    Q_ASSERT(current);
    // The first entry in the focus list that is visible and enabled takes the focus. When none is,
    // the focus stays where it was.
    for (Control focus : current->focus) {
        QWidget* control = m_form.control(focus);
        if (!control->isHidden() && control->isEnabled()) {
            // The window shows where the keyboard is, as after Tab, so that
            // it is clear which button Enter presses (a click hides the frame
            // again); a text box keeps its text unselected.
            m_form.setAttribute(Qt::WA_KeyboardFocusChange);
            control->setFocus(qobject_cast<QAbstractButton*>(control) ? Qt::TabFocusReason
                                                                      : Qt::OtherFocusReason);
            return;
        }
    }
}

void ModeOwner::refreshAfterFailedSave()
{
    refresh();
    // If Command5 is shown, the saved flag alone then decides whether it is enabled.
    if (!m_form.Command5->isHidden())
        m_form.Command5->setEnabled(!m_state.isSaved);
}

void ModeOwner::applyPriorityMenu(PriorityMenu menu)
{
    // Only Hidden unchecks and disables the items. Any other value only sets whether the menu
    // shows, and it shows only for Shown.
    if (menu == PriorityMenu::Hidden) {
        for (QAction* item : m_form.priorityItems()) {
            item->setEnabled(false);
            item->setChecked(false);
        }
        m_form.AllPriorities->setChecked(false);
    }
    m_form.Priority->menuAction()->setVisible(menu == PriorityMenu::Shown);
}

void ModeOwner::apply(Mode mode, bool withFocus)
{
    const Face* next = face(mode);
    // A mode without a face stops the program here.
    if (!next)
        qFatal("No face for mode %d", static_cast<int>(mode));

    applyPriorityMenu(next->priorityMenu);

    applyRules(*next);
    // Any control the face does not list is hidden, so a face names every control shown in its
    // mode.
    for (Control control : allControls()) {
        if (!next->find(control))
            m_form.control(control)->hide();
    }

    QList<Control> boxes = entryBoxControls();
    boxes << Control::Text8;
    for (Control box : std::as_const(boxes)) {
        QWidget* widget = m_form.control(box);
        // Hidden boxes keep their last lock state.
        if (!widget->isHidden())
            setLocked(widget, next->lockedBoxes.contains(box));
    }

    for (Control control : allControls()) {
        QWidget* widget = m_form.control(control);
        if (!takesFocus(widget))
            continue;
        const bool tabStop = next->tabOrder.contains(control);
        // Controls outside the tab order take the focus only by a click, so Tab passes them by.
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    QWidget* previous = nullptr;
    for (Control stop : next->tabOrder) {
        QWidget* control = m_form.control(stop);
        // Each stop is chained to the one before it. With a single stop, no order is set.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }

    for (Control text : next->emptiedTexts)
        empty(m_form.control(text));

    m_form.buttons->setCancelButton(button(next->cancelButton));
    m_form.buttons->setDefaultButton(button(next->defaultButton));
    // Worked out before m_mode is overwritten, so applying the mode that is already current emits
    // nothing.
    const bool changed = mode != m_mode;
    m_mode = mode;
    if (withFocus)
        giveFocus();
    if (changed)
        emit modeChanged(mode);
}
