/*
 * Drives the main window through learn mode and checks what it shows. Each test builds a Fixture
 * from a list of word priorities, clicks Command3 to enter learn mode, then works the Priority
 * menu, the two scroll bars and Command11, and compares labels, checked items, focus and timer
 * state. The priorities become the main word list, and each word is named by its priority and its
 * count within that priority in list order, so p4-3 is the third word of priority 4. Timer1 is
 * advanced only by calling tick(), so the slide show moves one word per call and never by real
 * time.
 */
#include "support/MainWindowFixture.h"
#include "support/WordLists.h"
#include "ui/editing/Editing.h"
#include "ui/files/FileController.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/WindowButtons.h"
#include "ui/training/LearnMode.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Window fixture with editing and learn controllers attached to the same window, so the buttons
// and menu items in each test reach both.
struct Fixture : MainWindowFixture {
    Editing editing{window};
    LearnController learn{window};

    // Order matters here: the list must be in state before passStartUp(), and the form must be the
    // active window before any test checks focus or sends Alt keys.
    explicit Fixture(const QList<qint16>& priorities)
    {
        state.mainList = wordsNamedByPriority(priorities);
        passStartUp();
        QApplication::setActiveWindow(&form);
        timer1()->tick(); // the first tick, while nothing is learned, stops the timer
    }

    // The cast lets tests drive the timer by hand with tick() in place of waiting out its
    // interval.
    ManualTicker* timer1() const { return static_cast<ManualTicker*>(form.Timer1); }
    QString shown() const { return form.Text1->text(); }
    QString number() const { return form.Label14->text(); }
    // Priorities are 1-based into priorityItems(), so item(2) is the second entry; the
    // allPriorities value maps to the AllPriorities action.
    QAction* item(int priority) const
    {
        return priority == allPriorities ? form.AllPriorities : form.priorityItems()[priority - 1];
    }
    // Object names of every checked priority action, AllPriorities last, joined by spaces; an
    // empty string means nothing is checked, as after leaving learn mode.
    QString checkedItems() const
    {
        QStringList checked;
        QList<QAction*> items = form.priorityItems();
        items << form.AllPriorities;
        for (QAction* a : std::as_const(items)) {
            if (a->isChecked())
                checked << a->objectName();
        }
        return checked.join(QLatin1Char(' '));
    }
};

// Eleven words: seven of priority 4, two of priority 2, and one each of 7 and 0, which only the
// all-priorities selection reaches.
const QList<qint16> mixed{4, 2, 4, 7, 4, 0, 2, 4, 4, 4, 4};

} // namespace

class TestLearnMode : public QObject {
    Q_OBJECT

private slots:
    // With mixed, priority 4 is the highest in 1..5 that has words, so it is checked and its seven
    // words are selected.
    void enteringChoosesTheHighestPriorityWithWords()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        QCOMPARE(f.modes.current(), Mode::Learn);
        QCOMPARE(f.checkedItems(), QStringLiteral("Priority4"));
        QCOMPARE(f.learn.selection().count(), 7);
        for (const WordEntry& word : f.learn.selection().words)
            QCOMPARE(word.priority, qint16(4));
        // Only priorities with words are enabled: 2 and 4 from mixed, while 1, 3 and 5 have none.
        const QList<bool> enabled{f.item(1)->isEnabled(), f.item(2)->isEnabled(),
                                  f.item(3)->isEnabled(), f.item(4)->isEnabled(),
                                  f.item(5)->isEnabled(), f.item(6)->isEnabled()};
        QCOMPARE(enabled, (QList<bool>{false, true, false, true, false, true}));
        QVERIFY(f.form.Priority->menuAction()->isVisible());
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 7"));
        QCOMPARE(f.shown(), QStringLiteral("p4-1"));
        QVERIFY(f.form.Text1->isReadOnly());
        // The seconds default to 5 and the button reads Time while the show stands; it is enabled
        // because the first of seven words is not the last.
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(f.form.Command11->isEnabled());
        QVERIFY(f.form.Command17->isVisible());
        QVERIFY(f.form.HScroll2->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.form.Command17);
        QCOMPARE(shownButtons(f.form), (ShownButtons{C::Command11, C::Command17}));
        // The entry boxes stay visible in learn mode but are taken out of the tab chain.
        for (QWidget* box : f.form.entryBoxes()) {
            QVERIFY(box->isVisible());
            QCOMPARE(box->focusPolicy() & Qt::TabFocus, 0);
        }
        QVERIFY(f.form.Text7->isReadOnly());
        for (QLabel* shown : {f.form.Label6, f.form.Label7, f.form.Label8, f.form.Label9,
                              f.form.Label10, f.form.Label11, f.form.Label12, f.form.Label14})
            QVERIFY(shown->isVisible());
        QVERIFY(f.form.Label13->isHidden());
        QVERIFY(f.form.Text8->isHidden());
        QVERIFY(f.form.Image3->isHidden());
        // Command17 is the cancel button, so Escape leaves learn mode through it.
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command17);
    }

    // Enter on a scroll bar or a box is no command: learn mode stays.
    void enterOnAScrollBarKeepsLearnMode()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        f.form.HScroll2->setFocus();
        QTest::keyClick(f.form.HScroll2, Qt::Key_Return);
        QCOMPARE(f.modes.current(), Mode::Learn);
    }

    // The arrow keys move the sliders the way they point.
    void arrowKeysOnTheScrollBars()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        f.form.HScroll2->setFocus();
        QTest::keyClick(f.form.HScroll2, Qt::Key_Right);
        // Right on the seconds bar moves 5 to 6, and the standing button label follows the new
        // value.
        QCOMPARE(f.form.Command11->text(),
                 QStringLiteral("&Time - 6")); // standing: the seconds change too
        f.form.HScroll1->setFocus();
        QTest::keyClick(f.form.HScroll1, Qt::Key_Right);
        QCOMPARE(f.number(), QStringLiteral("Number: 2 of 7"));
        QTest::keyClick(f.form.HScroll1, Qt::Key_Left);
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 7"));
    }

    // Every key moves a slider the way a reader pages: Right and Page Down
    // forward, Left and Page Up back, the page keys by ten.
    void keysOnTheScrollBars_data()
    {
        // Thirty words of priority 3 give the words bar the range 1..30; the page keys move by ten
        // and clamp at either end, as 25 to 30 and 5 to 1 show.
        QTest::addColumn<int>("bar"); // 1: the words, 2: the seconds
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("words Right") << 1 << int(Qt::Key_Right) << 15 << 16;
        QTest::newRow("words Left") << 1 << int(Qt::Key_Left) << 15 << 14;
        QTest::newRow("words Page Down") << 1 << int(Qt::Key_PageDown) << 15 << 25;
        QTest::newRow("words Page Up") << 1 << int(Qt::Key_PageUp) << 15 << 5;
        QTest::newRow("words Page Down at the end") << 1 << int(Qt::Key_PageDown) << 25 << 30;
        QTest::newRow("seconds Right") << 2 << int(Qt::Key_Right) << 5 << 6;
        QTest::newRow("seconds Page Down") << 2 << int(Qt::Key_PageDown) << 5 << 15;
        QTest::newRow("seconds Page Up") << 2 << int(Qt::Key_PageUp) << 15 << 5;
        QTest::newRow("seconds Page Up at the start") << 2 << int(Qt::Key_PageUp) << 5 << 1;
    }

    void keysOnTheScrollBars()
    {
        QFETCH(int, bar);
        QFETCH(int, key);
        QFETCH(int, from);
        Fixture f(QList<qint16>(30, 3));
        f.form.Command3->click();
        QScrollBar* scrollBar = bar == 1 ? f.form.HScroll1 : f.form.HScroll2;
        scrollBar->setValue(from);
        scrollBar->setFocus();
        QTest::keyClick(scrollBar, Qt::Key(key));
        QTEST(scrollBar->value(), "to");
        if (bar == 1) {
            // Only the words bar changes the number label, so the seconds rows check the bar value
            // alone.
            QFETCH(int, to);
            QCOMPARE(f.number(), QStringLiteral("Number: %1 of 30").arg(to));
        }
    }

    // One scroll bar serves two modes: each mode's paging stays its own.
    void enterAndLearnModeShareTheScrollBar()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        // Learn mode's selection shrinks to the two priority-2 words before leaving it for enter
        // mode.
        f.item(2)->trigger(); // two words of priority 2
        f.form.Command17->click();
        f.form.Command8->click();     // enter mode: the whole list
        // Position 2 of the whole list of eleven is the second word, p2-1, while learn mode keeps
        // its own position of 1.
        f.form.HScroll1->setValue(2); // a place the selection has too
        QCOMPARE(f.number(), QStringLiteral("Number: 2 of 11"));
        QCOMPARE(f.shown(), QStringLiteral("p2-1"));
        QCOMPARE(f.learn.selection().position, 1); // learn's position untouched
        f.form.Command12->click();
        // Coming back chooses priority 4 again, with seven words, and moving learn mode's slider
        // leaves enter mode's browsePos at 2.
        f.form.Command3->click();
        f.form.HScroll1->setValue(3);
        QCOMPARE(f.number(), QStringLiteral("Number: 3 of 7"));
        QCOMPARE(f.state.browsePos, 2); // enter mode's position untouched
    }

    void menuKeys()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // The menu opens asynchronously, so QTRY waits for it; the digit and A keys then pick an
        // item by its shortcut.
        QTest::keyClick(&f.form, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(f.form.Priority->isVisible());
        QTest::keyClick(f.form.Priority, Qt::Key_2);
        QTRY_COMPARE(f.checkedItems(), QStringLiteral("Priority2"));
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 2"));
        // Choosing from the menu hands focus back to Command17.
        QCOMPARE(QApplication::focusWidget(), f.form.Command17);
        QTest::keyClick(&f.form, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(f.form.Priority->isVisible());
        QTest::keyClick(f.form.Priority, Qt::Key_A);
        QTRY_COMPARE(f.checkedItems(), QStringLiteral("AllPriorities"));
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 11"));
    }

    void choosingTheCheckedItemAgainGoesBackToTheFirstWord()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        f.form.HScroll1->setValue(5);
        f.form.HScroll2->setFocus();
        // Priority 4 is already checked; triggering it again resets the position from 5 to 1 and
        // moves focus from HScroll2 to Command17.
        f.item(4)->trigger();
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 7"));
        QCOMPARE(QApplication::focusWidget(), f.form.Command17);
    }

    void selections_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("priority 2") << 2 << QStringList{"p2-1", "p2-2"};
        QTest::newRow("priority 4")
            << 4 << QStringList{"p4-1", "p4-2", "p4-3", "p4-4", "p4-5", "p4-6", "p4-7"};
        QTest::newRow("all priorities, outside 1..5 too")
            << int(allPriorities) << QStringList{"p4-1", "p2-1", "p4-2", "p7-1", "p4-3", "p0-1",
                                                 "p2-2", "p4-4", "p4-5", "p4-6", "p4-7"};
    }

    // Each selection in list order, paged to its end.
    void selections()
    {
        QFETCH(int, priority);
        QFETCH(QStringList, words);
        Fixture f(mixed);
        f.form.Command3->click();
        f.item(priority)->trigger();
        QCOMPARE(f.checkedItems(), f.item(priority)->objectName());
        // The words slider runs from 1 to the selection's size, so each position shows one word
        // and the label reads position of size.
        QCOMPARE(f.form.HScroll1->maximum(), int(words.size()));
        QStringList seen;
        for (int position = 1; position <= words.size(); ++position) {
            f.form.HScroll1->setValue(position);
            QCOMPARE(f.number(),
                     QStringLiteral("Number: %1 of %2").arg(position).arg(words.size()));
            seen << f.shown();
        }
        QCOMPARE(seen, words);
        // Command11 is disabled on the last word because the show would have nowhere to go, and
        // enabled again once the slider leaves it.
        QVERIFY(!f.form.Command11->isEnabled()); // on the last word
        f.form.HScroll1->setValue(1);
        QVERIFY(f.form.Command11->isEnabled());
    }

    void thirdOfSevenWordsOfPriorityFour()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        f.form.HScroll1->setValue(3);
        QCOMPARE(f.number(), QStringLiteral("Number: 3 of 7"));
        QCOMPARE(f.shown(), QStringLiteral("p4-3"));
    }

    void aSelectionOfOneWord()
    {
        // Priority 5 has only p5-1, so the first word is also the last and the show cannot start.
        Fixture f({5, 3, 3});
        f.form.Command3->click();
        QCOMPARE(f.checkedItems(), QStringLiteral("Priority5"));
        QCOMPARE(f.form.HScroll1->minimum(), 1);
        QCOMPARE(f.form.HScroll1->maximum(), 1);
        QVERIFY(!f.form.Command11->isEnabled());
        f.form.Command11->click(); // cannot start
        QVERIFY(!f.timer1()->isActive());
    }

    // No word of priority 1..5: Priority 1 is checked though empty; nothing
    // is shown and nothing read past the selection.
    void noWordOfAnyPriority()
    {
        // Both words lie outside 1..5, so every priority item is empty; the number label keeps
        // only its prefix, and All Priorities later finds both words.
        Fixture f({0, 7});
        f.form.Command3->click();
        QCOMPARE(f.checkedItems(), QStringLiteral("Priority1"));
        QCOMPARE(f.learn.selection().count(), 0);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.number(), QStringLiteral("Number: "));
        QVERIFY(!f.form.Command11->isEnabled());
        f.form.Command11->click(); // cannot start
        QVERIFY(!f.timer1()->isActive());
        f.item(allPriorities)->trigger();
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 2"));
    }

    // Three words at 5 s: the second after one tick, the third after two,
    // and there the show stops, never wrapping.
    void slideShowStopsAtTheLastWord()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.Command11->click();
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 5"));
        QVERIFY(f.timer1()->isActive());
        // The interval is the seconds times 1000, here 5 × 1000 = 5000 ms.
        QCOMPARE(f.timer1()->interval(), 5000);
        QCOMPARE(f.shown(), QStringLiteral("p3-1")); // stays a full interval first
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p3-2"));
        QVERIFY(f.form.Command11->isEnabled());
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p3-3"));
        // Reaching the last word on the second tick stops the timer, resets the label to Time and
        // disables the button.
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(!f.form.Command11->isEnabled());
        f.timer1()->tick(); // stopped: nothing more
        QCOMPARE(f.shown(), QStringLiteral("p3-3"));
        f.form.HScroll1->setValue(1);
        QVERIFY(f.form.Command11->isEnabled());
    }

    void pausingTheShow()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.Command11->click();
        // A second click while running stops the show and brings back the Time label.
        f.form.Command11->click();
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
    }

    void changingTheSecondsWhileRunning()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.Command11->click();
        // Changing the seconds while running restarts the interval at 12 × 1000 = 12000 ms without
        // stopping the show.
        f.form.HScroll2->setValue(12);
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 12"));
        QCOMPARE(f.timer1()->interval(), 12000);
        QVERIFY(f.timer1()->isActive());
        f.timer1()->tick(); // goes on at the new speed
        QCOMPARE(f.shown(), QStringLiteral("p3-2"));
        QCOMPARE(f.timer1()->interval(), 12000);
        f.form.Command11->click(); // standing
        f.form.HScroll2->setValue(7);
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 7"));
        // The interval follows the slider while standing too: 1 gives 1000 ms and 30 gives 30000
        // ms.
        f.form.HScroll2->setValue(1);
        QCOMPARE(f.timer1()->interval(), 1000);
        f.form.HScroll2->setValue(30);
        QCOMPARE(f.timer1()->interval(), 30000);
    }

    void scrollingToTheLastWordWhileRunning()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.Command11->click();
        // Jumping to the last word disables the button but keeps the timer running and the Break
        // label until the next tick stops it.
        f.form.HScroll1->setValue(3);
        QVERIFY(!f.form.Command11->isEnabled());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 5"));
        f.timer1()->tick();
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
    }

    void choosingAPriorityWhileRunning()
    {
        // Three words of priority 4 and two of priority 2; one tick moves p4-1 to p4-2.
        Fixture f({4, 2, 4, 4, 2});
        f.form.Command3->click();
        f.form.Command11->click();
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p4-2"));
        // A new priority restarts at its first word while the timer keeps running, and one tick
        // reaches its last word, p2-2, where the show stops.
        f.item(2)->trigger();
        QVERIFY(f.timer1()->isActive()); // goes on over the new selection
        QCOMPARE(f.shown(), QStringLiteral("p2-1"));
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 2"));
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p2-2"));
        QVERIFY(!f.timer1()->isActive());
    }

    // Each stay starts at 5 seconds a word; idle mode hides and clears the menu.
    void leavingAt17SecondsAndComingBack()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.HScroll2->setValue(17);
        f.form.Command11->click();
        // Escape on the cancel button leaves learn mode; the seconds, interval and label go back
        // to their 5-second start, and focus moves to Command8.
        QTest::keyClick(f.form.Command17, Qt::Key_Escape);
        QCOMPARE(f.modes.current(), Mode::Idle);
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.HScroll2->value(), 5);
        QCOMPARE(f.timer1()->interval(), 5000);
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(!f.form.Priority->menuAction()->isVisible());
        QCOMPARE(f.checkedItems(), QString());
        QVERIFY(!f.item(3)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form.Command8);

        f.form.Command3->click();
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 3"));
        // Entering and running learn mode leaves isSaved true.
        QCOMPARE(f.state.isSaved, true); // learning changes nothing
    }

    // File > New from the menu while the show runs leaves learn mode like
    // Exit does: the show stops there, and the next stay starts standing.
    void fileNewWhileTheShowRuns()
    {
        Fixture f({3, 3, 3});
        // Constructed here so the New action has a controller to leave learn mode through.
        FileController files{f.window};
        f.form.Command3->click();
        f.form.HScroll2->setValue(9);
        f.form.Command11->click();
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 9"));
        f.form.New->trigger();
        QCOMPARE(f.modes.current(), Mode::Idle);
        QVERIFY(!f.timer1()->isActive());

        // A fresh two-word list, refreshed into the modes, checks that the next stay starts
        // standing at 5 seconds.
        f.state.mainList = wordsNamedByPriority({2, 2});
        f.modes.refresh();
        f.form.Command3->click();
        QCOMPARE(f.modes.current(), Mode::Learn);
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(!f.timer1()->isActive());
        f.form.Command11->click(); // one press starts the show
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 5"));
        QVERIFY(f.timer1()->isActive());
    }

    // The Alt letters of learn mode: the Priority menu has its Alt key
    // (the hidden "Save Priority" has none); Alt+E leaves.
    void keyboard()
    {
        Fixture f({3, 3, 3});
        // A file path is set before entering learn mode, and the Priority title is then checked
        // with and without its Alt key.
        f.state.filePath = QStringLiteral("/w/words.dat");
        f.form.Command3->click();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QCOMPARE(f.form.Priority->title(), QStringLiteral("&Priority"));
        QTest::keyClick(&f.form, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(f.modes.current(), Mode::Idle);
        // Once learn mode is left and the menu hidden, its title loses the ampersand, so Alt+P no
        // longer reaches it.
        QCOMPARE(f.form.Priority->title(), QStringLiteral("Priority")); // hidden: no Alt key
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot; the moc include is needed
// because this Q_OBJECT class lives in the .cpp file.
QTEST_MAIN(TestLearnMode)
#include "tst_learnmode.moc"
