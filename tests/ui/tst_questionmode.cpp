#include "support/MainWindowFixture.h"
#include "support/WordLists.h"
#include "ui/editing/Editing.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/Twips.h"
#include "ui/toolkit/WindowButtons.h"
#include "ui/training/Form2.h"
#include "ui/training/MistakePanel.h"
#include "ui/training/QuestionMode.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

enum AskedLanguage { Foreign = 1, Native = 2 };

// What a screen reader reads as the name of `widget`.
QString readerName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

struct Fixture : MainWindowFixture {
    Editing editing{window};
    QuestionController question{window};

    explicit Fixture(const QList<qint16>& priorities)
    {
        state.mainList = wordsNamedByPriority(priorities);
        state.isSaved = true;
        passStartUp();
        QApplication::setActiveWindow(&form);
        // Mixing takes every number from one fixed sequence: 0, 1/3, 2/3, 0, ...
        question.setRandomSource([this] { return [this] { return (m_draws++ % 3) / 3.0; }; });
    }

    const QuestionRun& run() const { return question.run(); }

    Form2* openDialog()
    {
        form.Command9->click();
        auto* dialog = form.findChild<Form2*>();
        Q_ASSERT(dialog);
        return dialog;
    }

    // The dialog's OK with a language, a priority (6: all), mixing and
    // lenient judging.
    void startRun(AskedLanguage language, int priority, bool mix = false, bool lenient = false)
    {
        Form2* dialog = openDialog();
        (language == Foreign ? dialog->Option1 : dialog->Option2)->click();
        dialog->Frame2->option(priority)->click();
        dialog->Check1->setChecked(mix);
        dialog->Lenient->setChecked(lenient);
        dialog->Command29->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ask, type the answer, OK.
    void answer(const QString& typed)
    {
        form.Command23->click();
        // Keys for what a keyboard has them for; the rest as an input
        // method puts it in.
        if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(form.Text8, typed);
        else
            form.Text8->insert(typed);
        form.Command27->click();
    }

    Mode mode() { return modes.current(); }
    const MistakePanel& mistake() const { return question.mistakePanel(); }
    QStringList mainWords() const { return words(state.mainList); }
    static QStringList words(const QList<WordEntry>& list)
    {
        QStringList all;
        for (const WordEntry& e : list)
            all << QStringLiteral("%1:%2").arg(e.foreign).arg(e.priority);
        return all;
    }
    QStringList boxTexts() const
    {
        return {form.Text1->text(), form.Text2->text(), form.Text3->text(),
                form.Text7->toPlainText()};
    }
    QString mark() const
    {
        if (form.Image4->isVisible())
            return form.Image3->isVisible() ? QStringLiteral("both") : QStringLiteral("right");
        return form.Image3->isVisible() ? QStringLiteral("wrong") : QStringLiteral("none");
    }
    bool entryLocked() const
    {
        for (QWidget* box : form.entryBoxes()) {
            const bool readOnly = qobject_cast<QLineEdit*>(box)
                                      ? static_cast<QLineEdit*>(box)->isReadOnly()
                                      : static_cast<QPlainTextEdit*>(box)->isReadOnly();
            if (!readOnly)
                return false;
        }
        return true;
    }

private:
    int m_draws = 0;
};

// A double-click as the mouse makes it: the second press, then the release.
void doubleClick(QWidget* picture)
{
    QTest::mouseDClick(picture, Qt::LeftButton);
    QTest::mouseRelease(picture, Qt::LeftButton);
}

QList<bool> enabledOptions(const Form2& dialog)
{
    QList<bool> enabled;
    for (int p = 1; p <= 6; ++p)
        enabled << dialog.Frame2->option(p)->isEnabled();
    return enabled;
}

} // namespace

class TestQuestionMode : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a program that never ran: nothing remembered.
    void init() { programSettings()->clear(); }

    void dialogOptionsFollowTheCensus_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<QList<bool>>("enabled"); // Priority 1..5, All Priorities
        QTest::addColumn<int>("selected");
        QTest::newRow("priorities 2 and 4 only")
            << QList<qint16>{2, 4, 4, 2, 4} << QList<bool>{false, true, false, true, false, true}
            << 4;
        QTest::newRow("priority 1 only")
            << QList<qint16>{1, 1} << QList<bool>{true, false, false, false, false, true} << 1;
        QTest::newRow("none in 1..5: Priority 1 though disabled")
            << QList<qint16>{0, 7} << QList<bool>{false, false, false, false, false, true} << 1;
    }

    void dialogOptionsFollowTheCensus()
    {
        QFETCH(QList<qint16>, priorities);
        QFETCH(QList<bool>, enabled);
        QFETCH(int, selected);
        Fixture f(priorities);
        Form2* dialog = f.openDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Question"));
        QVERIFY(dialog->isModal());
        QCOMPARE(enabledOptions(*dialog), enabled);
        QCOMPARE(dialog->Frame2->selectedPriority(), selected);
        QVERIFY(dialog->Option1->isChecked());
        QVERIFY(dialog->Check1->isChecked());
        QVERIFY(!dialog->Lenient->isChecked()); // exact judging unless chosen
        QVERIFY(dialog->Command29->isDefault());
        QVERIFY(f.dialogs.calls.contains(QStringLiteral("busy"))); // the census
        dialog->reject();
    }

    // The whole dialog by keyboard: it opens on the selected priority; the
    // arrows move within a frame past disabled options, Tab goes on to the
    // next frame, Space clears the check box, Enter is OK.
    void dialogByKeyboard()
    {
        Fixture f({5, 3, 5, 1, 3});
        Form2* dialog = f.openDialog();
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(QApplication::focusWidget(), dialog->Option7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // past "Priority 4"
        QCOMPARE(dialog->Frame2->selectedPriority(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(dialog->selectedLanguage(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!dialog->Check1->isChecked());
        const QStringList before = f.mainWords();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(f.run().priority, 3);
        QCOMPARE(f.run().language, AnswerLanguage::Native);
        QCOMPARE(f.mainWords(), before);
    }

    // Controls read by a screen reader by their captions; placed at their
    // design positions (twips at the screen's resolution), wider only where
    // the caption needs it.
    void dialogControls()
    {
        Fixture f({3});
        Form2* dialog = f.openDialog();
        const double dpi = dialog->logicalDpiY();
        auto px = [dpi](double twips) { return Twips::toWholePixels(twips, dpi); };
        const struct {
            QWidget* control;
            const char* name;
            int left, top;
        } rows[] = {
            {dialog->Frame2, "Priority to Question", 240, 240},
            {dialog->Option5, "Priority 1", 360, 600},
            {dialog->Option4, "Priority 2", 360, 1200},
            {dialog->Option6, "Priority 3", 360, 1800},
            {dialog->Option3, "Priority 4", 360, 2400},
            {dialog->Option7, "Priority 5", 360, 3000},
            {dialog->Option13, "All Priorities", 360, 3600},
            {dialog->Frame1, "Language of Question", 2160, 240},
            {dialog->Option1, "Foreign Language", 360, 480},
            {dialog->Option2, "Native Language", 360, 1200},
            {dialog->Check1, "Mix Vocabulary", 2520, 2640},
            {dialog->Command22, "Cancel", 3120, 3240},
            {dialog->Command29, "OK", 3120, 3960},
            {dialog->Lenient, "Ignore case, accents and blanks around the answer", 240, 4560},
        };
        for (const auto& row : rows) {
            QCOMPARE(row.control->accessibleName(), QLatin1String(row.name));
            QCOMPARE(row.control->pos(), QPoint(px(row.left), px(row.top)));
            // The whole caption shows, inside the frame or the dialog.
            QVERIFY2(row.control->width() >= row.control->sizeHint().width(), row.name);
            QVERIFY2(row.control->geometry().right() < row.control->parentWidget()->width(),
                     row.name);
            QVERIFY2(row.control->geometry().bottom() < row.control->parentWidget()->height(),
                     row.name);
        }
        dialog->reject();
    }

    // Cancel, Esc and the close box leave the list, its order and its saved
    // state as they were; nothing is mixed.
    void closingTheDialogChangesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    void closingTheDialogChangesNothing()
    {
        QFETCH(int, how);
        Fixture f({5, 3, 5, 1});
        const QStringList before = f.mainWords();
        QPointer<Form2> dialog = f.openDialog();
        if (how == 0)
            dialog->Command22->click();
        else if (how == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QCOMPARE(f.mode(), Mode::Idle);
        QCOMPARE(f.mainWords(), before);
        QVERIFY(f.state.isSaved);
    }

    void okMixesOnlyWhenAsked_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<bool>("mix");
        QTest::addColumn<bool>("reordered");
        QTest::newRow("mixed") << QList<qint16>{5, 3, 5, 1} << true << true;
        QTest::newRow("not mixed") << QList<qint16>{5, 3, 5, 1} << false << false;
        QTest::newRow("two words are never mixed") << QList<qint16>{5, 3} << true << false;
    }

    void okMixesOnlyWhenAsked()
    {
        QFETCH(QList<qint16>, priorities);
        QFETCH(bool, mix);
        QFETCH(bool, reordered);
        Fixture f(priorities);
        const QStringList before = f.mainWords();
        f.startRun(Foreign, 6, mix);
        QCOMPARE(f.mainWords() != before, reordered);
        QCOMPARE(f.state.isSaved, !reordered);
        QCOMPARE(Fixture::words(f.run().words), f.mainWords());
        QCOMPARE(f.run().wordsLeft, int(priorities.size())); // all priorities
        QCOMPARE(f.run().position, 1);
        QCOMPARE(f.mode(), Mode::Asking);
    }

    void askingFaceAfterOk()
    {
        Fixture f({5, 3, 5});
        f.form.Label14->setText(QStringLiteral("Number: 3 of 3"));
        f.startRun(Foreign, 5);
        QCOMPARE(f.run().language, AnswerLanguage::Foreign);
        QCOMPARE(f.run().priority, 5);
        QCOMPARE(f.run().wordsLeft, 2);
        QCOMPARE(shownButtons(f.form), (ShownButtons{C::Command21, C::Command22, C::Command23}));
        QCOMPARE(QApplication::focusWidget(), f.form.Command23);
        QCOMPARE(f.form.buttons->defaultButton(), f.form.Command21);
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command22);
        QCOMPARE(f.form.Label14->text(), QString());
        const QList<QWidget*> shown{f.form.Label2, f.form.Label3, f.form.Label13,
                                    f.form.Text8,  f.form.Image1, f.form.Image2};
        for (QWidget* control : shown)
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        QVERIFY(f.form.Text8->isReadOnly());
        QVERIFY(f.form.HScroll1->isHidden());
        QCOMPARE(f.mark(), QStringLiteral("none"));
        QVERIFY(f.entryLocked());
        QCOMPARE(f.boxTexts(), QStringList(4));
    }

    // No word with a priority from 1 to 5: only Exit and Cancel remain.
    void nothingToAskLeavesExitAndCancel()
    {
        Fixture f({0, 7});
        f.startRun(Foreign, 1);
        QCOMPARE(f.run().wordsLeft, 0);
        QCOMPARE(shownButtons(f.form),
                 (ShownButtons{C::Command21, C::Command22, off(C::Command23)}));
        QCOMPARE(QApplication::focusWidget(), f.form.Command21);
    }

    // Each language shows one side, judges the other and then shows the whole entry.
    void askAndJudge_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("asked"); // Text1, Text2, Text3, Text7
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("rightLabel");
        QTest::addColumn<QString>("wrongLabel");
        QTest::addColumn<int>("priority");
        const QStringList translations{QString(), QStringLiteral("p3-1 (t)"), QString(), QString()};
        const QStringList foreign{QStringLiteral("p3-1"), QString(), QString(), QString()};
        QTest::newRow("foreign, right")
            << 1 << translations << QStringLiteral("p3-1") << QStringLiteral("right")
            << QStringLiteral("1") << QString() << 2;
        QTest::newRow("foreign, case differs")
            << 1 << translations << QStringLiteral("P3-1") << QStringLiteral("wrong") << QString()
            << QStringLiteral("1") << 5;
        QTest::newRow("foreign, trailing blank")
            << 1 << translations << QStringLiteral("p3-1 ") << QStringLiteral("wrong") << QString()
            << QStringLiteral("1") << 5;
        QTest::newRow("foreign, empty") << 1 << translations << QString() << QStringLiteral("wrong")
                                        << QString() << QStringLiteral("1") << 5;
        QTest::newRow("native, right")
            << 2 << foreign << QStringLiteral("p3-1 (t)") << QStringLiteral("right")
            << QStringLiteral("1") << QString() << 2;
        QTest::newRow("native, the foreign word")
            << 2 << foreign << QStringLiteral("p3-1") << QStringLiteral("wrong") << QString()
            << QStringLiteral("1") << 5;
    }

    void askAndJudge()
    {
        QFETCH(int, language);
        QFETCH(QStringList, asked);
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        QFETCH(QString, rightLabel);
        QFETCH(QString, wrongLabel);
        QFETCH(int, priority);
        Fixture f({3});
        f.startRun(AskedLanguage(language), 3);
        f.form.Command23->click();
        QCOMPARE(f.mode(), Mode::Answering);
        QCOMPARE(f.boxTexts(), asked); // the phrases wait for the answer
        QCOMPARE(shownButtons(f.form), (ShownButtons{C::Command27}));
        QCOMPARE(QApplication::focusWidget(), f.form.Text8);
        QVERIFY(!f.form.Text8->isReadOnly());
        QVERIFY(f.entryLocked());
        QCOMPARE(f.form.buttons->defaultButton(), f.form.Command27);
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command27);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("0 word left"));
        QVERIFY(!f.state.isSaved);

        QTest::keyClicks(f.form.Text8, typed);
        QTest::keyClick(f.form.Text8, Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(f.mark(), mark);
        QCOMPARE(f.form.Label2->text(), rightLabel);
        QCOMPARE(f.form.Label3->text(), wrongLabel);
        QCOMPARE(f.run().words[0].priority, priority);
        QCOMPARE(f.boxTexts(), (QStringList{"p3-1", "p3-1 (t)", QString(), "p3-1 phrases"}));
        QCOMPARE(f.form.Text8->text(), typed);
        QVERIFY(f.form.Text8->isReadOnly());
        QCOMPARE(shownButtons(f.form),
                 (ShownButtons{C::Command21, C::Command22, off(C::Command23)}));
        QCOMPARE(QApplication::focusWidget(), f.form.Command21);
    }

    // A match on the fourth translation alone is right.
    void fourthTranslationAlone()
    {
        Fixture f({4});
        f.state.mainList[0].translation1 = QStringLiteral("house");
        f.state.mainList[0].translation4 = QStringLiteral("building");
        f.startRun(Native, 4);
        f.answer(QStringLiteral("building"));
        QCOMPARE(f.mark(), QStringLiteral("right"));
        QCOMPARE(f.run().words[0].priority, 3);
    }

    // Three words of priority 5 among ten: only they are asked, in order.
    void wordsLeftCountDown()
    {
        Fixture f({3, 5, 1, 1, 5, 2, 4, 3, 5, 2});
        f.startRun(Foreign, 5);
        QStringList asked, left, marks;
        for (int i = 0; i < 3; ++i) {
            f.form.Command23->click();
            QCOMPARE(f.form.Command23->isEnabled(), i < 2); // off at the third Ask
            asked << f.form.Text2->text();
            left << f.form.Label14->text();
            QTest::keyClicks(f.form.Text8,
                             i == 1 ? QStringLiteral("wrong") : asked.last().chopped(4));
            f.form.Command27->click();
            marks << f.mark();
            QCOMPARE(QApplication::focusWidget(), i < 2 ? f.form.Command23 : f.form.Command21);
        }
        QCOMPARE(asked, (QStringList{"p5-1 (t)", "p5-2 (t)", "p5-3 (t)"}));
        QCOMPARE(left, (QStringList{"2 words left", "1 word left", "0 word left"}));
        QCOMPARE(marks, (QStringList{"right", "wrong", "right"}));
        QCOMPARE(f.form.Label2->text(), QStringLiteral("2"));
        QCOMPARE(f.form.Label3->text(), QStringLiteral("1"));
        // A screen reader reads each count with its meaning.
        QCOMPARE(readerName(f.form.Label2), QStringLiteral("Right answers: 2"));
        QCOMPARE(readerName(f.form.Label3), QStringLiteral("Wrong answers: 1"));
        QVERIFY(!f.form.Command23->isEnabled());
        // The counts and the last entry stay on display.
        QCOMPARE(f.form.Text1->text(), QStringLiteral("p5-3"));
    }

    // Asked for the foreign word, each translation sits in its own box.
    void askingShowsEachTranslationInItsBox()
    {
        Fixture f({5});
        WordEntry& word = f.state.mainList[0];
        word.translation2 = QStringLiteral("two");
        word.translation3 = QStringLiteral("three");
        word.translation4 = QStringLiteral("four");
        word.translation5 = QStringLiteral("five");
        f.startRun(Foreign, 5);
        f.form.Command23->click();
        const QStringList shown{f.form.Text1->text(), f.form.Text2->text(), f.form.Text3->text(),
                                f.form.Text4->text(), f.form.Text5->text(), f.form.Text6->text()};
        QCOMPARE(shown, (QStringList{"", "p5-1 (t)", "two", "three", "four", "five"}));
    }

    void oneWordUnderAllPriorities()
    {
        Fixture f({2});
        f.startRun(Native, 6);
        f.form.Command23->click();
        QCOMPARE(f.form.Label14->text(), QStringLiteral("0 word left"));
        QVERIFY(!f.form.Command23->isEnabled());
    }

    // Enter and Esc in each state of a run.
    void keysOfTheRun()
    {
        Fixture f({5, 5, 3});
        const QStringList before = f.mainWords();
        f.startRun(Foreign, 5);
        // Asking: Enter presses the focused Ask.
        QTest::keyClick(f.form.Command23, Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Answering);
        // Answering: Esc confirms the answer as typed.
        QTest::keyClicks(f.form.Text8, QStringLiteral("p5-1"));
        QTest::keyClick(f.form.Text8, Qt::Key_Escape);
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(f.mark(), QStringLiteral("right"));
        // Asking again: Esc is Cancel, and the run is dropped.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.mode(), Mode::Idle);
        QCOMPARE(f.mainWords(), before);
        QVERIFY(!f.state.isSaved); // Ask was pressed
        QCOMPARE(f.form.Label2->text(), QString());
        QCOMPARE(readerName(f.form.Label2), QStringLiteral("Right answers"));
        QCOMPARE(f.form.Text8->text(), QString());
    }

    // The button Enter presses is the one drawn as the default: the focused
    // button, or else the window's default button.
    void enterTargetIsDrawnAsTheDefault()
    {
        Fixture f({5, 3});
        f.startRun(Foreign, 5);
        QVERIFY(f.form.Command23->isDefault()); // focused Ask, not the default Exit
        QVERIFY(!f.form.Command21->isDefault());
        f.form.Command23->click();
        QVERIFY(f.form.Command27->isDefault()); // the answer box: the default OK
        QVERIFY(!f.form.Command23->isDefault());
        QTest::keyClick(f.form.Text8, Qt::Key_Return);
        QVERIFY(f.form.Command21->isDefault()); // Ask disabled: Exit, focused
    }

    // Once Ask is disabled, focus and default both lie on Exit.
    void enterAfterTheLastWordIsExit()
    {
        Fixture f({5, 3});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), f.form.Command21);
        QTest::keyClick(f.form.Command21, Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Idle);
        QCOMPARE(f.mainWords(), (QStringList{"p5-1:5", "p3-1:3"}));
        QVERIFY(!f.state.isSaved);
    }

    void exitRightAfterEntering()
    {
        Fixture f({5, 3, 5, 1});
        f.startRun(Foreign, 5, true);
        const QStringList mixed = f.mainWords();
        f.state.isSaved = true;
        f.form.Command21->click();
        QCOMPARE(f.mode(), Mode::Idle);
        QCOMPARE(f.mainWords(), mixed);
        QVERIFY(!f.state.isSaved);
        QCOMPARE(f.state.browsePos, 1);
    }

    void cancelAfterAnswersKeepsThePrioritiesOfBefore()
    {
        Fixture f({5, 3, 5, 1});
        f.startRun(Foreign, 6, true);
        const QStringList mixed = f.mainWords();
        for (int i = 0; i < 3; ++i)
            f.answer(i == 0 ? QStringLiteral("wrong") : f.run().words[i].foreign);
        QVERIFY(Fixture::words(f.run().words) != mixed);
        f.form.Command22->click();
        QCOMPARE(f.mainWords(), mixed); // the mixed order stays, the priorities do not move
        QVERIFY(!f.state.isSaved);
        QCOMPARE(f.run().rightCount, 0);
        QCOMPARE(f.run().wrongCount, 0);
    }

    // The pictures do nothing before an answer, and storing needs unlocking first.
    void correctingNeedsAnAnswerAndUnlocking()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        doubleClick(f.form.Image1);
        QCOMPARE(f.mode(), Mode::Asking);
        QVERIFY(f.entryLocked());

        f.answer(QStringLiteral("p5-1"));
        const QList<WordEntry> judged = f.run().words;
        f.form.Text1->setText(QStringLiteral("changed"));
        doubleClick(f.form.Image2);
        QTest::keyClick(f.form.Command23, Qt::Key_F9);
        QCOMPARE(f.run().words, judged);
        QVERIFY(f.entryLocked());
    }

    // Unlocked by the picture or its key, corrected, stored, then kept by Exit.
    void correctingTheJudgedWord_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("double-clicks") << false;
        QTest::newRow("F8 and F9") << true;
    }

    void correctingTheJudgedWord()
    {
        QFETCH(bool, byKeyboard);
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("P5-1")); // wrong by case
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        else
            doubleClick(f.form.Image1);
        QCOMPARE(f.mode(), Mode::Amending);
        QVERIFY(!f.entryLocked());
        QCOMPARE(QApplication::focusWidget(), f.form.Text1);
        QCOMPARE(f.mark(), QStringLiteral("wrong")); // the mark stays
        QVERIFY(f.form.Text8->isReadOnly());

        f.form.Text1->selectAll();
        QTest::keyClicks(f.form.Text1, QStringLiteral("casa\"")); // the quote is kept out
        // Enter in a box being corrected ends nothing.
        QTest::keyClick(f.form.Text1, Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Amending);
        if (byKeyboard)
            QTest::keyClick(f.form.Text1, Qt::Key_F9);
        else
            doubleClick(f.form.Image2);
        QCOMPARE(f.run().words[0].foreign, QStringLiteral("casa"));
        QCOMPARE(f.run().words[0].priority, 5); // as judged
        // The mistake on display is against the corrected word.
        QCOMPARE(f.mistake().view->toPlainText(),
                 QStringLiteral("Expected:\ncasa\nYou typed:\nP5-1"));
        QCOMPARE(f.run().words[0].phrases, QStringLiteral("p5-1 phrases"));
        QVERIFY(!f.entryLocked()); // stays open for another correction

        f.form.Command21->click();
        QCOMPARE(f.mainWords(), (QStringList{"casa:5", "p5-2:5"}));
    }

    // While correcting, Enter in a box is no line break and ends nothing;
    // Esc gives up the correction, not the run.
    void keysWhileCorrecting()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("p5-1"));
        QTest::keyClick(f.form.Command23, Qt::Key_F8);
        f.form.Text7->setFocus();
        QTest::keyClick(f.form.Text7, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(f.form.Text7, Qt::Key_Return);
        QCOMPARE(f.form.Text7->toPlainText(), QStringLiteral("p5-1 phrases"));
        QCOMPARE(f.mode(), Mode::Amending);
        f.form.Text1->setFocus();
        f.form.Text1->setText(QStringLiteral("changed"));
        QTest::keyClick(f.form.Text1, Qt::Key_Escape);
        QCOMPARE(f.mode(), Mode::Asking);
        QVERIFY(f.entryLocked());
        QCOMPARE(f.form.Text1->text(), QStringLiteral("p5-1")); // as stored
        QCOMPARE(f.mark(), QStringLiteral("right"));
        QCOMPARE(f.run().rightCount, 1); // the run goes on
        QCOMPARE(QApplication::focusWidget(), f.form.Command23);
    }

    // Cancel drops a stored correction with the rest of the run.
    void cancelDropsAStoredCorrection()
    {
        Fixture f({5});
        f.startRun(Native, 5);
        f.answer(QStringLiteral("p5-1 (t)"));
        doubleClick(f.form.Image1);
        f.form.Text2->setText(QStringLiteral("corrected"));
        doubleClick(f.form.Image2);
        QCOMPARE(f.run().words[0].translation1, QStringLiteral("corrected"));
        f.form.Command22->click();
        QCOMPARE(f.state.mainList[0].translation1, QStringLiteral("p5-1 (t)"));
    }

    // Leaving the program in the middle of a run asks first; No stays in the run.
    void leavingDuringARunAsks()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("p5-1"));
        f.dialogs.answers << Dialogs::Answer::No;
        QVERIFY(!f.form.close());
        QCOMPARE(f.dialogs.shown.last().message.text,
                 QStringLiteral("Do you want to leave without saving?"));
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(f.run().rightCount, 1);
    }

    // The dialog cannot be minimized or maximized out of the way.
    void dialogStaysInTheNormalState()
    {
        Fixture f({5});
        Form2* dialog = f.openDialog();
        for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
            dialog->setWindowState(state);
            QTRY_COMPARE(dialog->windowState(), Qt::WindowNoState);
            QVERIFY(dialog->isVisible());
        }
        dialog->reject();
    }

    // A double-click on a picture counts once the button is let go, so that
    // the note that the correction is stored stays on screen.
    void pictureReportsTheDoubleClickAtTheRelease()
    {
        Fixture f({5});
        QSignalSpy clicked(f.form.Image2, &PictureBox::doubleClicked);
        QTest::mouseDClick(f.form.Image2, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseRelease(f.form.Image2, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseRelease(f.form.Image2, Qt::LeftButton); // a release alone is no double-click
        QCOMPARE(clicked.count(), 1);
    }

    // A correction not stored by the next Ask is dropped, and Ask locks the boxes.
    void askDropsAnUnstoredCorrection()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("p5-1"));
        doubleClick(f.form.Image1);
        f.form.Text1->setText(QStringLiteral("changed"));
        f.form.Command23->click();
        QCOMPARE(f.mode(), Mode::Answering);
        QVERIFY(f.entryLocked());
        QCOMPARE(f.run().words[0].foreign, QStringLiteral("p5-1"));
        // Unlocking needs a judged answer again.
        QTest::keyClick(f.form.Text8, Qt::Key_F8);
        QCOMPARE(f.mode(), Mode::Answering);
    }

    // After a wrong answer the mistake shows below the phrases, each text
    // expected beside what was typed, and a screen reader reads it as text.
    void mistakeShownAfterAWrongAnswer_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the texts as the panel writes them
        QTest::addColumn<QString>("sentence");
        QTest::newRow("foreign word")
            << 1 << QStringLiteral("p5-l") << QStringLiteral("Expected:\np5-1\nYou typed:\np5-l")
            << QStringLiteral("expected: p5-1; you typed: p5-l");
        QTest::newRow("each translation")
            << 2 << QStringLiteral("hom")
            << QStringLiteral("Expected:\nhouse\nhome\nbuilding\nYou typed:\nhom")
            << QStringLiteral("expected: house, or home, or building; you typed: hom");
        QTest::newRow("nothing typed")
            << 1 << QString() << QStringLiteral("Expected:\np5-1\nYou typed:\nnothing")
            << QStringLiteral("expected: p5-1; you typed: nothing");
        // A Cyrillic р looks like the Latin p: the panel says which it was.
        QTest::newRow("a letter of another script")
            << 1 << QStringLiteral(u"\u04405-1")
            << QStringLiteral(
                   u"Expected:\np5-1\nYou typed:\n\u04405-1\n\u0440 \u2014 a Cyrillic letter")
            << QStringLiteral(
                   u"expected: p5-1; you typed: \u04405-1; \u0440 \u2014 a Cyrillic letter");
        QTest::newRow("many letters of another script")
            << 1 << QStringLiteral(u"\u0440\u0443\u0441\u043a")
            << QStringLiteral(u"Expected:\np5-1\nYou typed:\n\u0440\u0443\u0441\u043a\n"
                              u"\u0440 \u2014 a Cyrillic letter, \u0443 \u2014 a Cyrillic letter, "
                              u"\u0441 \u2014 a Cyrillic letter, \u2026")
            << QStringLiteral(u"expected: p5-1; you typed: \u0440\u0443\u0441\u043a; "
                              u"\u0440 \u2014 a Cyrillic letter, \u0443 \u2014 a Cyrillic letter, "
                              u"\u0441 \u2014 a Cyrillic letter, \u2026");
    }

    void mistakeShownAfterAWrongAnswer()
    {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sentence);
        Fixture f({5, 5});
        f.state.mainList[0].translation1 = QStringLiteral("house");
        f.state.mainList[0].translation2 = QStringLiteral("home");
        f.state.mainList[0].translation4 = QStringLiteral("building");
        f.startRun(AskedLanguage(language), 5);
        const QRect column = f.form.Text7->geometry();
        f.answer(typed);
        QVERIFY(f.mistake().isShown());
        QTextEdit* view = f.mistake().view;
        QPushButton* forgive = f.mistake().countAsRight;
        QVERIFY(view->isVisible());
        QVERIFY(forgive->isVisible());
        QCOMPARE(view->toPlainText(), shown);
        QCOMPARE(view->accessibleDescription(), sentence);
        QCOMPARE(forgive->accessibleDescription(), sentence);
        QCOMPARE(readerName(forgive), QStringLiteral("Count as Right"));
        // The phrases box gives the lower part of its column to the panel.
        const QRect phrases = f.form.Text7->geometry();
        QCOMPARE(phrases.top(), column.top());
        QVERIFY(phrases.height() >= column.height() * 2 / 5);
        QVERIFY(column.contains(view->geometry()));
        QVERIFY(column.contains(forgive->geometry()));
        QVERIFY(phrases.bottom() < view->geometry().top());
        QVERIFY(view->geometry().bottom() < forgive->geometry().top());
        // Tab reaches the button after Exit.
        QCOMPARE(f.form.Command21->nextInFocusChain(), forgive);

        // The next word takes it away, and the phrases box has its column back.
        f.form.Command23->click();
        QVERIFY(!f.mistake().isShown());
        QVERIFY(view->isHidden());
        QVERIFY(forgive->isHidden());
        QCOMPARE(f.form.Text7->geometry(), column);
    }

    // A right answer shows no mistake; Exit and Cancel take one away.
    void mistakeGoesWithTheRun()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("p5-1"));
        QVERIFY(!f.mistake().isShown());
        for (QPushButton* leave : {f.form.Command21, f.form.Command22}) {
            f.startRun(Foreign, 5);
            f.answer(QStringLiteral("wrong"));
            QVERIFY(f.mistake().isShown());
            leave->click();
            QCOMPARE(f.mode(), Mode::Idle);
            QVERIFY(f.mistake().view->isHidden());
            QVERIFY(f.mistake().countAsRight->isHidden());
        }
    }

    // The panel follows the window's size, at the least size and maximized.
    void mistakeFollowsTheWindowSize()
    {
        Fixture f({5});
        f.startRun(Native, 5);
        f.answer(QStringLiteral("wrong"));
        for (const double height : {5856.0, 12000.0}) {
            f.sizer.setOuterSize(height * 1.328, height);
            QCoreApplication::processEvents();
            const QRect phrases = f.form.Text7->geometry();
            const QRect view = f.mistake().view->geometry();
            const QRect button = f.mistake().countAsRight->geometry();
            QCOMPARE(view.left(), phrases.left());
            QCOMPARE(view.width(), phrases.width());
            QVERIFY(phrases.bottom() < view.top());
            QVERIFY(view.bottom() < button.top());
            QCOMPARE(button.right(), phrases.right());
            // Below the panel, still clear of the words left.
            QVERIFY(button.bottom() < f.form.Label14->geometry().top());
            QCOMPARE(button.height(), f.form.Command23->height());
            QVERIFY(button.width() >= f.mistake().countAsRight->sizeHint().width());
            // The texts compared show whole.
            QVERIFY(!f.mistake().view->verticalScrollBar()->isVisible());
        }
    }

    // Count as Right forgives the last answer: the priority moves as for a
    // right answer from where it stood, the counts change, the tick shows
    // and the mistake goes.
    void countingTheLastAnswerAsRight_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("the button") << 0;
        QTest::newRow("Alt+R") << 1;
        QTest::newRow("Alt+R while correcting") << 2;
    }

    void countingTheLastAnswerAsRight()
    {
        QFETCH(int, how);
        Fixture f({3, 3});
        f.startRun(Foreign, 3);
        f.answer(QStringLiteral("p3-1"));
        const QRect column = f.form.Text7->geometry();
        f.answer(QStringLiteral("p3-2x"));
        QCOMPARE(f.run().words[1].priority, 5);
        QCOMPARE(f.mark(), QStringLiteral("wrong"));
        if (how == 0) {
            f.mistake().countAsRight->click();
        } else {
            if (how == 2)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        }
        QCOMPARE(f.mode(), how == 2 ? Mode::Amending : Mode::Asking);
        QCOMPARE(f.run().words[1].priority, 2);
        QCOMPARE(f.mark(), QStringLiteral("right"));
        QCOMPARE(f.form.Label2->text(), QStringLiteral("2"));
        QCOMPARE(f.form.Label3->text(), QString()); // no wrong answer left
        QCOMPARE(readerName(f.form.Label3), QStringLiteral("Wrong answers"));
        QVERIFY(!f.mistake().isShown());
        QVERIFY(f.mistake().countAsRight->isHidden());
        QCOMPARE(f.form.Text7->geometry(), column);
        QCOMPARE(QApplication::focusWidget(),
                 how == 2 ? static_cast<QWidget*>(f.form.Text1) : f.form.Command21);
        // Once only.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(f.run().rightCount, 2);
        QCOMPARE(f.run().words[1].priority, 2);
        // Exit gives it to the list like any other answer.
        f.state.isSaved = true;
        f.form.Command21->click();
        QCOMPARE(f.mainWords(), (QStringList{"p3-1:2", "p3-2:2"}));
        QVERIFY(!f.state.isSaved);
    }

    // Only until the next word: after Ask the last answer stands as judged.
    void countAsRightNotOfferedAfterTheNextWord()
    {
        Fixture f({4, 4});
        f.startRun(Foreign, 4);
        f.answer(QStringLiteral("wrong"));
        QVERIFY(f.mistake().countAsRight->isVisible());
        f.form.Command23->click();
        QVERIFY(f.mistake().countAsRight->isHidden());
        QTest::keyClick(f.form.Text8, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(f.run().wrongCount, 1);
        QCOMPARE(f.run().words[0].priority, 5);
        f.form.Text8->clear();
        f.form.Command27->click(); // the second answer, empty: wrong
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(f.run().rightCount, 1);
        QCOMPARE(f.run().words[0].priority, 5); // the first stays as judged
        QCOMPARE(f.run().words[1].priority, 3);
    }

    // Alt+R is the only key of its letter while the button is shown.
    void countAsRightKeyIsUnique()
    {
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.answer(QStringLiteral("wrong"));
        QStringList letters;
        for (QPushButton* button : f.form.findChildren<QPushButton*>()) {
            const QString text = button->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (button->isVisible() && amp >= 0)
                letters << text.mid(amp + 1, 1).toUpper();
        }
        for (QAction* menu : f.form.menuBar()->actions()) {
            const QString text = menu->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (menu->isVisible() && amp >= 0)
                letters << text.mid(amp + 1, 1).toUpper();
        }
        QCOMPARE(letters.count(QStringLiteral("R")), 1);
    }

    // Lenient judging forgives case and blanks around the answer only when
    // ticked in the dialog.
    void lenientJudging_data()
    {
        QTest::addColumn<bool>("lenient");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("exact, other case") << false << QStringLiteral("P5-1") << "wrong";
        QTest::newRow("lenient, other case") << true << QStringLiteral("P5-1") << "right";
        QTest::newRow("exact, blanks around") << false << QStringLiteral(" p5-1 ") << "wrong";
        QTest::newRow("lenient, blanks around") << true << QStringLiteral(" p5-1 ") << "right";
        QTest::newRow("lenient, another letter") << true << QStringLiteral("p5-2") << "wrong";
        QTest::newRow("lenient, blanks only") << true << QStringLiteral("  ") << "wrong";
    }

    void lenientJudging()
    {
        QFETCH(bool, lenient);
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        Fixture f({5});
        f.startRun(Foreign, 5, false, lenient);
        QCOMPARE(f.run().judging, lenient ? Judging::Lenient : Judging::Exact);
        f.answer(typed);
        QCOMPARE(f.mark(), mark);
        QCOMPARE(f.mistake().isShown(), mark == QStringLiteral("wrong"));
    }

    // The mistake between very long texts shows the part around the marks,
    // in the panel and to a screen reader.
    void mistakeOfLongTextsInPart()
    {
        Fixture f({5});
        const QString phrase = QStringLiteral(u"\u05e9\u05dc\u05d5\u05dd \U0001f44b\U0001f3fd ");
        f.state.mainList[0].foreign = phrase.repeated(3000) + QStringLiteral("end");
        f.startRun(Foreign, 5);
        f.form.Command23->click();
        f.form.Text8->insert(phrase.repeated(3000) + QStringLiteral("and"));
        f.form.Command27->click();
        QVERIFY(f.mistake().isShown());
        const QString shown = f.mistake().view->toPlainText();
        QVERIFY2(shown.size() < 1000, qPrintable(QString::number(shown.size())));
        const QStringList lines = shown.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4); // Expected:, the word, You typed:, the answer
        QVERIFY(lines[1].startsWith(QStringLiteral(u"\u2026")) && lines[1].endsWith(u"end"));
        QVERIFY(lines[3].startsWith(QStringLiteral(u"\u2026")) && lines[3].endsWith(u"and"));
        QVERIFY(f.mistake().view->accessibleDescription().size() < 1000);
    }

    // A very long text shows in the locked boxes as its start and "…";
    // a correction shows it whole, and storing one keeps every character.
    void longTextsShownInPartUntilCorrected()
    {
        Fixture f({5});
        const QString longText =
            QStringLiteral(u"\u05e9\u05dc\u05d5\u05dd \U0001f44b\U0001f3fd ").repeated(2000);
        f.state.mainList[0].translation3 = longText;
        f.state.mainList[0].phrases = longText;
        f.startRun(Foreign, 5);
        f.form.Command23->click();
        const QString shown = f.form.Text4->text();
        QVERIFY(shown.size() < 5000);
        QVERIFY(shown.endsWith(QStringLiteral(u"\u2026")));
        QVERIFY(longText.startsWith(shown.chopped(1)));
        QTest::keyClicks(f.form.Text8, QStringLiteral("p5-1"));
        f.form.Command27->click();
        QCOMPARE(f.form.Text4->text(), shown);
        QVERIFY(f.form.Text7->toPlainText().size() < longText.size());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(f.mode(), Mode::Amending);
        QCOMPARE(f.form.Text4->text(), longText);
        QCOMPARE(f.form.Text7->toPlainText(), longText);
        f.form.Text1->setText(QStringLiteral("casa"));
        QTest::keyClick(f.form.Text1, Qt::Key_F9);
        QCOMPARE(f.run().words[0].translation3, longText);
        QCOMPARE(f.run().words[0].phrases, longText);
        QCOMPARE(f.run().words[0].foreign, QStringLiteral("casa"));
        // Esc gives the correction up: the boxes locked, in part again.
        QTest::keyClick(f.form.Text1, Qt::Key_Escape);
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(f.form.Text4->text(), shown);
        f.form.Command21->click(); // Exit
        QCOMPARE(f.state.mainList[0].translation3, longText);
    }

    // A very long answer waiting for Enter keeps no timer blinking its
    // caret (each blink lays the answer out again); a short one blinks, and
    // after Enter the caret blinks as before.
    void caretStillForLongAnswers()
    {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int blink = hints->cursorFlashTime();
        QVERIFY(blink > 0);
        Fixture f({5, 5});
        f.startRun(Foreign, 5);
        f.form.Command23->click();
        QTest::keyClicks(f.form.Text8, QStringLiteral("p5-1"));
        QCOMPARE(hints->cursorFlashTime(), blink);
        f.form.Text8->insert(QStringLiteral("x").repeated(5000));
        QCOMPARE(hints->cursorFlashTime(), 0);
        f.form.Text8->clear();
        QCOMPARE(hints->cursorFlashTime(), blink);
        f.form.Text8->insert(QStringLiteral("x").repeated(5000));
        QTest::keyClick(f.form.Text8, Qt::Key_Return);
        QCOMPARE(f.mode(), Mode::Asking);
        QCOMPARE(hints->cursorFlashTime(), blink);
    }

    // The question screen says while a run is judged leniently, in each of
    // the run's faces, and says nothing in an exact run or outside a run.
    void lenientMarkerShownOnlyWhileLenient_data()
    {
        QTest::addColumn<bool>("lenient");
        QTest::newRow("lenient") << true;
        QTest::newRow("exact") << false;
    }

    void lenientMarkerShownOnlyWhileLenient()
    {
        QFETCH(bool, lenient);
        Fixture f({5, 5});
        const QLabel* marker = f.question.lenientMarker();
        QVERIFY(!marker->isVisible());
        f.startRun(Foreign, 5, false, lenient);
        QCOMPARE(marker->isVisible(), lenient); // asking
        f.form.Command23->click();
        QCOMPARE(f.mode(), Mode::Answering);
        QCOMPARE(marker->isVisible(), lenient);
        QTest::keyClicks(f.form.Text8, QStringLiteral("wrong"));
        f.form.Command27->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(f.mode(), Mode::Amending);
        QCOMPARE(marker->isVisible(), lenient);
        QCOMPARE(readerName(const_cast<QLabel*>(marker)), QStringLiteral("Lenient judging"));
        f.form.Command21->click(); // Exit
        QCOMPARE(f.mode(), Mode::Idle);
        QVERIFY(!marker->isVisible());
        // The next run, judged the other way.
        f.startRun(Foreign, 5, false, !lenient);
        QCOMPARE(marker->isVisible(), !lenient);
        f.form.Command22->click(); // Cancel
        QVERIFY(!marker->isVisible());
    }

    // The marker reads whole and keeps clear of every other control shown,
    // with and without the mistake, from the least window size up.
    void lenientMarkerKeepsClear()
    {
        Fixture f({5, 5});
        f.startRun(Native, 5, false, true);
        const QLabel* marker = f.question.lenientMarker();
        for (const bool answering : {true, false}) {
            if (answering)
                f.form.Command23->click();
            else
                f.form.Command27->click(); // no answer: wrong, the mistake shown
            for (const double height : {5856.0, 8000.0, 12000.0, 20000.0}) {
                f.sizer.setOuterSize(height * 1.328, height);
                QCoreApplication::processEvents();
                const QRect area = marker->geometry();
                QVERIFY(f.form.clientArea()->rect().contains(area));
                QCOMPARE(marker->text(), QStringLiteral("Lenient judging"));
                QVERIFY(marker->fontMetrics().horizontalAdvance(marker->text()) <= area.width());
                for (QWidget* other : f.form.clientArea()->findChildren<QWidget*>(
                         QString(), Qt::FindDirectChildrenOnly)) {
                    if (other == marker || !other->isVisible())
                        continue;
                    QVERIFY2(!other->geometry().intersects(area),
                             qPrintable(QStringLiteral("%1 at window height %2")
                                            .arg(other->objectName())
                                            .arg(height)));
                }
            }
        }
    }

    // The choice is remembered from one OK to the next opening, also
    // across runs of the program; Cancel keeps what was remembered.
    void lenientJudgingRemembered()
    {
        {
            Fixture f({5});
            Form2* dialog = f.openDialog();
            QVERIFY(!dialog->Lenient->isChecked());
            dialog->Lenient->setChecked(true);
            dialog->Command29->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f.form.Command22->click();
        }
        QVERIFY(programSettings()->value(QStringLiteral("Question/lenientJudging")).toBool());
        // The next program.
        Fixture f({5});
        Form2* dialog = f.openDialog();
        QVERIFY(dialog->Lenient->isChecked());
        dialog->Lenient->setChecked(false);
        dialog->Command22->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog = f.openDialog();
        QVERIFY(dialog->Lenient->isChecked());
        dialog->Lenient->setChecked(false);
        dialog->Command29->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.run().judging, Judging::Exact);
        QVERIFY(!QuestionController::lenientJudgingRemembered());
    }
};

QTEST_MAIN(TestQuestionMode)
#include "tst_questionmode.moc"
