#include "LearnMode.h"

#include "model/AppState.h"
#include "rules/PrioritySelection.h"
#include "ui/main/EntryBoxes.h"
#include "ui/main/Form1.h"
#include "ui/main/ModeOwner.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// The time button can start the slide show: a word follows the one shown.
bool canMoveOn(const AppState& s)
{
    return s.workPos >= 1 && s.workPos < s.workCount();
}

} // namespace

Face learnFace()
{
    Face face;
    face.controls = {{QStringLiteral("Image5")},    {QStringLiteral("Command11"), true, canMoveOn},
                     {QStringLiteral("Command17")}, {QStringLiteral("HScroll1")},
                     {QStringLiteral("HScroll2")},  {QStringLiteral("Label14")}};
    face.controls += captionedEntryBoxes();
    face.lockedBoxes = entryBoxNames();
    // Row by row: the seconds above the time button, Exit below, then the
    // position at the bottom.
    face.tabOrder = {QStringLiteral("HScroll2"), QStringLiteral("Command11"),
                     QStringLiteral("Command17"), QStringLiteral("HScroll1")};
    // Esc leaves learn mode, as it leaves every other mode; Enter presses
    // only the button that has the focus.
    face.cancelButton = QStringLiteral("Command17");
    face.focus = {QStringLiteral("Command17")};
    face.priorityMenu = PriorityMenu::Shown;
    return face;
}

LearnController::LearnController(Form1& form, AppState& state, ModeOwner& modes)
    : QObject(&form), m_form(form), m_state(state), m_modes(modes)
{
    m_modes.setFace(Mode::Learn, learnFace());
    connect(m_form.Command3, &QPushButton::clicked, this, &LearnController::startLearning);
    connect(m_form.Command11, &QPushButton::clicked, this, &LearnController::toggleSlideShow);
    connect(m_form.Command17, &QPushButton::clicked, this, &LearnController::leave);
    connect(m_form.HScroll1, &QScrollBar::valueChanged, this, &LearnController::onScrolled);
    connect(m_form.HScroll2, &QScrollBar::valueChanged, this, &LearnController::onSecondsChanged);
    connect(m_form.Timer1, &Ticker::timeout, this, &LearnController::onTick);
    for (QAction* item : menuItems())
        connect(item, &QAction::triggered, this, [this, item] { choosePriority(item); });
    // Whatever takes the window out of learn mode (Exit, Esc, a file command
    // from the menu), the show stops here and the next stay starts standing.
    connect(&m_modes, &ModeOwner::modeChanged, this, [this](Mode mode) {
        if (mode != Mode::Learn)
            standStill();
    });
}

QList<QAction*> LearnController::menuItems() const
{
    return m_form.priorityItems() << m_form.AllPriorities;
}

void LearnController::startLearning()
{
    m_modes.switchTo(Mode::Learn);
    countPriorities(m_state);
    // The highest priority that has words, and only those that have words
    // can be chosen (All Priorities always).
    const int start = startPriority(m_state);
    for (int priority = 1; priority <= 5; ++priority) {
        QAction* item = m_form.priorityItems()[priority - 1];
        item->setChecked(priority == start);
        item->setEnabled(m_state.priorityCountOf(priority) > 0);
    }
    m_form.AllPriorities->setChecked(false);
    m_form.AllPriorities->setEnabled(true);
    applyPrioritySelection();
}

void LearnController::choosePriority(QAction* chosen)
{
    for (QAction* item : menuItems())
        item->setChecked(item == chosen);
    applyPrioritySelection();
}

void LearnController::applyPrioritySelection()
{
    const QList<QAction*> items = menuItems();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            m_state.selectedPriority = i + 1; // All Priorities is the sixth
    }
    buildSelection(m_state);
    {
        // The range first, then the position, with the handler kept out:
        // the entry is shown once, below.
        const QSignalBlocker quiet(m_form.HScroll1);
        m_form.HScroll1->setRange(1, std::max(m_state.selectedCount, 1));
        m_form.HScroll1->setValue(1);
    }
    m_form.Command11->setEnabled(m_state.workCount() > 1);
    m_form.Command17->setFocus();
    showLearnEntry();
}

void LearnController::showLearnEntry()
{
    if (m_state.workPos < 1 || m_state.workPos > m_state.workCount()) {
        // A selection without a word: nothing to show, nothing read.
        clearEntryBoxes(m_form);
        showPosition(m_form, 0, 0);
        return;
    }
    putEntryTexts(m_form, entryAt(m_state.workList, m_state.workPos));
    showPosition(m_form, m_state.workPos, m_state.selectedCount);
}

void LearnController::onScrolled(int position)
{
    if (m_modes.current() != Mode::Learn || position < 1 || position > m_state.workCount())
        return;
    m_state.workPos = position;
    showLearnEntry();
    m_form.Command11->setEnabled(m_state.workPos != m_state.workCount());
}

void LearnController::onTick()
{
    if (m_modes.current() != Mode::Learn)
        return;
    m_form.Timer1->setInterval(m_form.HScroll2->value() * 1000);
    if (m_state.workPos < m_state.workCount())
        m_form.HScroll1->setValue(m_state.workPos + 1); // shows the next word
    if (m_state.workPos >= m_state.workCount()) {
        // The last word of the selection: the show stops, it never wraps.
        m_form.Timer1->stop();
        m_running = false;
        setTimeCaption();
        m_form.Command11->setEnabled(false);
    }
}

void LearnController::toggleSlideShow()
{
    if (m_running) {
        m_form.Timer1->stop();
        m_running = false;
        setTimeCaption();
    } else if (m_state.workPos < m_state.workCount()) {
        // The word shown stays one full interval before the first move.
        m_form.Timer1->setInterval(m_form.HScroll2->value() * 1000);
        m_form.Timer1->start();
        m_running = true;
        setTimeCaption();
    }
}

void LearnController::onSecondsChanged(int seconds)
{
    m_form.Timer1->setInterval(seconds * 1000);
    m_state.learnSeconds = QString::number(seconds);
    setTimeCaption(); // a running show goes on at the new speed
}

void LearnController::setTimeCaption()
{
    m_form.Command11->setText(
        (m_running ? QStringLiteral("&Break - ") : QStringLiteral("&Time - ")) +
        m_state.learnSeconds);
}

void LearnController::leave()
{
    m_modes.switchTo(Mode::Idle);
}

void LearnController::standStill()
{
    m_form.Timer1->stop();
    m_running = false;
    // Every stay in learn mode starts at 5 seconds a word.
    m_form.HScroll2->setValue(5);
    setTimeCaption();
}
