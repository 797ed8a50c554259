#include "LearnMode.h"

#include "TrainingFaces.h"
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

LearnController::LearnController(const WindowContext& window)
    : QObject(&window.form), m_form(window.form), m_state(window.state), m_modes(window.modes)
{
    m_modes.setFace(Mode::Learn, learnFace(m_selection));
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
    const PriorityCensus census = takeCensus(m_state.mainList);
    // The highest priority that has words, and only those that have words
    // can be chosen (All Priorities always).
    const int start = startPriority(census);
    for (int priority = 1; priority <= 5; ++priority) {
        QAction* item = m_form.priorityItems()[priority - 1];
        item->setChecked(priority == start);
        item->setEnabled(census.of(priority) > 0);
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
    int priority = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            priority = i + 1; // All Priorities is the sixth
    }
    m_selection = selectWords(m_state.mainList, priority);
    {
        // The range first, then the position, with the handler kept out:
        // the entry is shown once, below.
        const QSignalBlocker quiet(m_form.HScroll1);
        m_form.HScroll1->setRange(1, std::max(m_selection.count(), 1));
        m_form.HScroll1->setValue(1);
    }
    m_form.Command11->setEnabled(m_selection.count() > 1);
    m_form.Command17->setFocus();
    showLearnEntry();
}

void LearnController::showLearnEntry()
{
    if (!m_selection.hasWord()) {
        // A selection without a word: nothing to show, nothing read.
        clearEntryBoxes(m_form);
        showPosition(m_form, 0, 0);
        return;
    }
    putEntryTexts(m_form, entryAt(m_selection.words, m_selection.position));
    showPosition(m_form, m_selection.position, m_selection.count());
}

void LearnController::onScrolled(int position)
{
    if (m_modes.current() != Mode::Learn || position < 1 || position > m_selection.count())
        return;
    m_selection.position = position;
    showLearnEntry();
    m_form.Command11->setEnabled(m_selection.canMoveOn());
}

void LearnController::onTick()
{
    if (m_modes.current() != Mode::Learn)
        return;
    m_form.Timer1->setInterval(seconds() * 1000);
    if (m_selection.canMoveOn())
        m_form.HScroll1->setValue(m_selection.position + 1); // shows the next word
    if (!m_selection.canMoveOn()) {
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
    } else if (m_selection.canMoveOn()) {
        // The word shown stays one full interval before the first move.
        m_form.Timer1->setInterval(seconds() * 1000);
        m_form.Timer1->start();
        m_running = true;
        setTimeCaption();
    }
}

void LearnController::onSecondsChanged(int seconds)
{
    m_form.Timer1->setInterval(seconds * 1000);
    setTimeCaption(); // a running show goes on at the new speed
}

void LearnController::setTimeCaption()
{
    m_form.Command11->setText(
        (m_running ? QStringLiteral("&Break - ") : QStringLiteral("&Time - ")) +
        QString::number(seconds()));
}

int LearnController::seconds() const
{
    return m_form.HScroll2->value();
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
    m_form.HScroll2->setValue(startSeconds);
    setTimeCaption();
}
