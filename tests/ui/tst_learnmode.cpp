#include "support/MainWindowFixture.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/WindowButtons.h"
#include "ui/training/LearnMode.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

struct Fixture : MainWindowFixture {
    LearnController learn{form, state, main.modes()};

    // Words named by their priority and place: "p4-2" is the second of priority 4.
    explicit Fixture(const QList<qint16>& priorities)
    {
        QMap<int, int> seen;
        for (qint16 p : priorities) {
            WordEntry e;
            e.priority = p;
            e.foreign = QStringLiteral("p%1-%2").arg(p).arg(++seen[p]);
            state.mainList << e;
        }
        main.startUp();
        main.endStartupNotice();
        QApplication::setActiveWindow(&form);
        timer1()->tick(); // the first tick, while nothing is learned, stops the timer
    }

    ManualTicker* timer1() const { return static_cast<ManualTicker*>(form.Timer1); }
    QString shown() const { return form.Text1->text(); }
    QString number() const { return form.Label14->text(); }
    QAction* item(int priority) const
    {
        return priority == AppState::allPriorities ? form.AllPriorities
                                                   : form.priorityItems()[priority - 1];
    }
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

const QList<qint16> mixed{4, 2, 4, 7, 4, 0, 2, 4, 4, 4, 4};

} // namespace

class TestLearnMode : public QObject {
    Q_OBJECT

private slots:
    void enteringChoosesTheHighestPriorityWithWords()
    {
        Fixture f(mixed);
        f.form.Command3->click();
        QCOMPARE(f.main.modes().current(), Mode::Learn);
        QCOMPARE(f.checkedItems(), QStringLiteral("Priority4"));
        QCOMPARE(f.state.selectedPriority, 4);
        const QList<bool> enabled{f.item(1)->isEnabled(), f.item(2)->isEnabled(),
                                  f.item(3)->isEnabled(), f.item(4)->isEnabled(),
                                  f.item(5)->isEnabled(), f.item(6)->isEnabled()};
        QCOMPARE(enabled, (QList<bool>{false, true, false, true, false, true}));
        QVERIFY(f.form.Priority->menuAction()->isVisible());
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 7"));
        QCOMPARE(f.shown(), QStringLiteral("p4-1"));
        QVERIFY(f.form.Text1->isReadOnly());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(f.form.Command11->isEnabled());
        QVERIFY(f.form.Command17->isVisible());
        QVERIFY(f.form.HScroll2->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.form.Command17);
        for (QPushButton* hidden :
             {f.form.Command1, f.form.Command3, f.form.Command8, f.form.Command12})
            QVERIFY(hidden->isHidden());
    }

    void selections_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("priority 2") << 2 << QStringList{"p2-1", "p2-2"};
        QTest::newRow("priority 4")
            << 4 << QStringList{"p4-1", "p4-2", "p4-3", "p4-4", "p4-5", "p4-6", "p4-7"};
        QTest::newRow("all priorities, outside 1..5 too")
            << int(AppState::allPriorities)
            << QStringList{"p4-1", "p2-1", "p4-2", "p7-1", "p4-3", "p0-1",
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
        QCOMPARE(f.form.HScroll1->maximum(), int(words.size()));
        QStringList seen;
        for (int position = 1; position <= words.size(); ++position) {
            f.form.HScroll1->setValue(position);
            QCOMPARE(f.number(),
                     QStringLiteral("Number: %1 of %2").arg(position).arg(words.size()));
            seen << f.shown();
        }
        QCOMPARE(seen, words);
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
        Fixture f({0, 7});
        f.form.Command3->click();
        QCOMPARE(f.checkedItems(), QStringLiteral("Priority1"));
        QCOMPARE(f.state.workCount(), 0);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.number(), QStringLiteral("Number: "));
        QVERIFY(!f.form.Command11->isEnabled());
        f.form.HScroll1->setValue(1);
        f.timer1()->tick();
        f.item(AppState::allPriorities)->trigger();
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
        QCOMPARE(f.timer1()->interval(), 5000);
        QCOMPARE(f.shown(), QStringLiteral("p3-1")); // stays a full interval first
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p3-2"));
        QVERIFY(f.form.Command11->isEnabled());
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p3-3"));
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
        f.form.Command11->click();
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
    }

    void changingTheSecondsWhileRunning()
    {
        Fixture f({3, 3, 3});
        f.form.Command3->click();
        f.form.Command11->click();
        f.form.HScroll2->setValue(12);
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 12"));
        QCOMPARE(f.timer1()->interval(), 12000);
        QCOMPARE(f.state.learnSeconds, QStringLiteral("12"));
        QVERIFY(f.timer1()->isActive());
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
        f.form.HScroll1->setValue(3);
        QVERIFY(!f.form.Command11->isEnabled());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Break - 5"));
        f.timer1()->tick();
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
    }

    void choosingAPriorityWhileRunning()
    {
        Fixture f({4, 2, 4, 4, 2});
        f.form.Command3->click();
        f.form.Command11->click();
        f.timer1()->tick();
        QCOMPARE(f.shown(), QStringLiteral("p4-2"));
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
        QTest::keyClick(f.form.Command17, Qt::Key_Escape);
        QCOMPARE(f.main.modes().current(), Mode::Idle);
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.form.HScroll2->value(), 5);
        QCOMPARE(f.timer1()->interval(), 5000);
        QCOMPARE(f.state.learnSeconds, QStringLiteral("5"));
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QVERIFY(!f.form.Priority->menuAction()->isVisible());
        QCOMPARE(f.checkedItems(), QString());
        QVERIFY(!f.item(3)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form.Command8);

        f.form.Command3->click();
        QCOMPARE(f.form.Command11->text(), QStringLiteral("&Time - 5"));
        QCOMPARE(f.number(), QStringLiteral("Number: 1 of 3"));
        QCOMPARE(f.state.isSaved, true); // learning changes nothing
    }

    // The Alt letters of learn mode: Alt+P opens the Priority menu, not
    // the hidden "Save Priority"; Alt+E leaves.
    void keyboard()
    {
        Fixture f({3, 3, 3});
        f.state.filePath = QStringLiteral("/w/words.dat");
        f.form.Command3->click();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QCOMPARE(f.form.Priority->title(), QStringLiteral("&Priority"));
        QTest::keyClick(&f.form, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(f.main.modes().current(), Mode::Idle);
        QCOMPARE(f.form.Priority->title(), QStringLiteral("Priority")); // hidden: no Alt key
    }
};

QTEST_MAIN(TestLearnMode)
#include "tst_learnmode.moc"
