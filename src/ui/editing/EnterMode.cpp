/*
 * Enter mode shows the entry at browsePos of the open list and keeps HScroll1 in step with it.
 * startEnterMode moves to entry 1, while returnToBrowsePos keeps the position; both switch to the
 * enter face before showing. Scrolling changes browsePos only while enter mode is current. Delete,
 * sort and mix change the list, then redraw through showBrowsePos, and sort and mix also refresh
 * the face.
 */
#include "EnterMode.h"

#include "EditingFaces.h"
#include "commands/Dialogs.h"
#include "commands/Messages.h"
#include "model/AppState.h"
#include "ui/main/EntryBoxes.h"
#include "ui/main/Form1.h"
#include "ui/main/ModeOwner.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

EnterController::EnterController(Form1& form, AppState& state, Dialogs& dialogs, ModeOwner& modes)
    : QObject(&form), m_form(form), m_state(state), m_dialogs(dialogs), m_modes(modes),
      m_collator(foreignWordCollator(QLocale())), m_random(clockSeededRandom)
{
    m_modes.setFace(Mode::Enter, enterFace(m_state));
    connect(m_form.Command8, &QPushButton::clicked, this, &EnterController::startEnterMode);
    connect(m_form.Command12, &QPushButton::clicked, this,
            [this] { m_modes.switchTo(Mode::Idle); });
    connect(m_form.Command25, &QPushButton::clicked, this, &EnterController::deleteEntry);
    connect(m_form.Command2, &QPushButton::clicked, this, &EnterController::sort);
    connect(m_form.Command24, &QPushButton::clicked, this, &EnterController::mix);
    connect(m_form.HScroll1, &QScrollBar::valueChanged, this, &EnterController::onScrolled);
}

void EnterController::startEnterMode()
{
    // An empty list leaves browsePos as it is; showBrowsePos then shows the empty screen instead.
    if (hasWords(m_state))
        m_state.browsePos = 1;
    returnToBrowsePos();
}

void EnterController::returnToBrowsePos()
{
    m_modes.switchTo(Mode::Enter);
    showBrowsePos();
}

void EnterController::showBrowsePos()
{
    setScrollBar();
    if (!hasWords(m_state)) {
        clearEntryBoxes(m_form);
        showPosition(m_form, 0, 0);
    } else {
        showEntry();
    }
}

void EnterController::setScrollBar()
{
    const QSignalBlocker quiet(m_form.HScroll1);
    const int count = m_state.wordCount();
    // With 5 words and browsePos 3 the bar spans 1..5 at 3; an empty list gives 0..0 at 0.
    m_form.HScroll1->setRange(hasWords(m_state) ? 1 : 0, count);
    m_form.HScroll1->setValue(hasWords(m_state) ? m_state.browsePos : 0);
}

void EnterController::showEntry()
{
    if (!hasWords(m_state))
        return;
    putEntryTexts(m_form, entryAt(m_state.mainList, m_state.browsePos));
    showPosition(m_form, m_state.browsePos, m_state.wordCount());
}

void EnterController::onScrolled(int position)
{
    // In learn mode the scroll bar pages through the selection; learn mode
    // handles that itself.
    if (m_modes.current() != Mode::Enter || position < 1 || position > m_state.wordCount())
        return;
    m_state.browsePos = position;
    showEntry();
}

void EnterController::deleteEntry()
{
    if (!hasWords(m_state))
        return;
    if (!Messages::askYes(m_dialogs, QStringLiteral("Do you really want to delete the entry?"),
                          Dialogs::Answer::No)) {
        // Answering No goes back to entry 1, not to the entry that was shown.
        startEnterMode();
        return;
    }
    removeEntry(m_state);
    // After the removal, whatever browsePos now holds is shown, or the empty screen if the last
    // word went.
    returnToBrowsePos();
}

void EnterController::sort()
{
    // Two words or fewer are left alone; enterFace disables Sort and Mix in that case too.
    if (m_state.wordCount() <= 2)
        return;
    {
        // The busy pointer lives only in this block, so it is gone before the list is redrawn.
        BusyPointer busy(m_dialogs);
        sortWords(m_state, collatorFor(m_state.languages.foreign, m_collator));
    }
    showBrowsePos();   // on entry 1; the focus stays where it was
    m_modes.refresh(); // the new order is the list's: whatever shows it follows
}

void EnterController::mix()
{
    if (m_state.wordCount() <= 2)
        return;
    mixWords();
    showBrowsePos();
    m_modes.refresh();
}

void EnterController::mixWords()
{
    // mixWords is public and can be called without mix(), so it checks the size itself.
    if (m_state.wordCount() <= 2)
        return;
    // Each call takes a fresh value from m_random for the shuffle.
    BusyPointer busy(m_dialogs);
    ::mixWords(m_state, m_random());
}
