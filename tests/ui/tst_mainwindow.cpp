/*
 * Drives the real main window. A Fixture built on MainWindowFixture adds the editing, learn and
 * question controllers. Each test starts the program or passes start-up, switches modes through
 * ModeOwner, and checks which controls, keys, sizes and names the window shows. Timers are ticked
 * by hand, and questions and help calls go through f.dialogs and f.ui, whose scripted answers
 * decide, for instance, whether leaving goes ahead. Many checks poll with QTRY because closing,
 * destruction, resizing and mnemonic clicks take effect only once events are processed.
 */
#include "model/AppState.h"
#include "support/MainWindowFixture.h"
#include "support/ManualTicker.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingUi.h"
#include "ui/editing/Editing.h"
#include "ui/main/Form1.h"
#include "ui/main/Form3.h"
#include "ui/main/MainController.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/NoteBubble.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/Twips.h"
#include "ui/toolkit/WindowButtons.h"
#include "ui/training/LearnMode.h"
#include "ui/training/QuestionMode.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace {

struct Fixture : MainWindowFixture {
    // These members are built after the base fixture, so window and state already exist when the
    // controllers attach to the window.
    Editing editing{window};
    LearnController learn{window};
    QuestionController question{window};

    // The window with three words, at `height` twips, in `mode`.
    void showAt(Mode mode, double height)
    {
        // Three equal entries with priority 5 give every mode words to work with. The outer width
        // is height × 1.328, the aspect the layout keeps.
        WordEntry word;
        word.priority = 5;
        state.mainList = {word, word, word};
        passStartUp();
        sizer.setOuterSize(height * 1.328, height);
        // The size is set and laid out before the mode is applied, so the face is shown on
        // controls already placed for this height.
        sizer.layoutMainWindow();
        modes.switchTo(mode);
    }

    // The static casts rely on the fixture having made these timers ManualTickers; tick() then
    // fires one at once instead of waiting out its interval.
    ManualTicker* timer1() const { return static_cast<ManualTicker*>(form.Timer1); }
    ManualTicker* noticeTimer() const
    {
        return static_cast<ManualTicker*>(main.startupNotice()->Timer1);
    }
};

void addWords(AppState& state, int count)
{
    // A count of 0 adds nothing, so a data row can ask for an empty list.
    for (int i = 0; i < count; ++i) {
        WordEntry e;
        e.priority = 5;
        state.mainList.append(e);
    }
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheNoticeFirst()
    {
        Fixture f;
        // startUp shows only the notice: non-modal, without its OK button, closed by its 3000 ms
        // timer. The main window stays hidden until then.
        f.main.startUp();
        Form3* notice = f.main.startupNotice();
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QVERIFY(!notice->isModal());
        QVERIFY(notice->Command1->isHidden());
        QVERIFY(!f.form.isVisible());
        QCOMPARE(notice->Timer1->interval(), 3000);
        QVERIFY(notice->Timer1->isActive());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Lexiprobe 2.3:"));
        QVERIFY(f.form.Timer1->isActive());
        QCOMPARE(f.form.Timer1->interval(), 2000);

        // A QPointer clears itself when the notice is destroyed. QTRY below keeps processing
        // events, because the destruction can come after tick() returns.
        QPointer<Form3> closing = notice;
        f.noticeTimer()->tick(); // 3000 ms later
        QVERIFY(f.form.isVisible());
        QTRY_VERIFY(!closing); // closed and gone
        QCOMPARE(QApplication::focusWidget(), f.form.Command8);
    }

    void closingTheNoticeEarlyShowsTheWindow()
    {
        Fixture f;
        f.main.startUp();
        // Closing the notice by hand shows the main window, as its timer does.
        f.main.startupNotice()->close();
        QVERIFY(f.form.isVisible());
    }

    void timer1StopsWithoutALearnRun()
    {
        Fixture f;
        f.main.startUp();
        QVERIFY(f.timer1()->isActive());
        // Without a learn run the form's timer stops itself on its first tick, and the mode stays
        // idle.
        f.timer1()->tick(); // its first tick finds no learn run
        QVERIFY(!f.timer1()->isActive());
        QCOMPARE(f.modes.current(), Mode::Idle);
    }

    void idleMode_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("isSaved");
        QTest::addColumn<ShownButtons>("buttons");

        // Command1, 4 and 8 are never wrapped in off(). Command5 is plain only when unsaved,
        // Command3, 7 and 9 only with words, and Command6, 10 and 26 with a file or words.
        QTest::newRow("no file, no words")
            << 0 << QString() << true
            << ShownButtons{C::Command1,       off(C::Command3), C::Command4, off(C::Command5),
                            off(C::Command6),  off(C::Command7), C::Command8, off(C::Command9),
                            off(C::Command10), off(C::Command26)};
        QTest::newRow("file with no words, saved")
            << 0 << "/w/a.dat" << true
            << ShownButtons{C::Command1,  off(C::Command3), C::Command4, off(C::Command5),
                            C::Command6,  off(C::Command7), C::Command8, off(C::Command9),
                            C::Command10, C::Command26};
        QTest::newRow("file with no words, unsaved")
            << 0 << "/w/a.dat" << false
            << ShownButtons{C::Command1,  off(C::Command3), C::Command4, C::Command5,
                            C::Command6,  off(C::Command7), C::Command8, off(C::Command9),
                            C::Command10, C::Command26};
        QTest::newRow("words, saved")
            << 3 << "/w/a.dat" << true
            << ShownButtons{C::Command1, C::Command3, C::Command4, off(C::Command5), C::Command6,
                            C::Command7, C::Command8, C::Command9, C::Command10,     C::Command26};
        QTest::newRow("words without a file, unsaved")
            << 1 << QString() << false
            << ShownButtons{C::Command1, C::Command3, C::Command4, C::Command5,  C::Command6,
                            C::Command7, C::Command8, C::Command9, C::Command10, C::Command26};
    }

    void idleMode()
    {
        QFETCH(int, words);
        Fixture f;
        addWords(f.state, words);
        QFETCH(QString, filePath);
        QFETCH(bool, isSaved);
        f.state.filePath = filePath;
        f.state.isSaved = isSaved;
        // Leave another mode's face behind, then return.
        f.form.Text1->show();
        f.form.Command17->show();
        f.form.HScroll1->show();
        f.form.Priority->menuAction()->setVisible(true);
        // A visible Priority menu claims Alt+P; idle mode must hide it, as checked below, so the
        // key stays with Save Priority.
        QCOMPARE(f.form.Priority->title(), QStringLiteral("&Priority")); // shown, with its Alt key
        f.form.Priority3->setEnabled(true);
        f.form.Priority3->setChecked(true);
        f.form.Label14->setText("Number: 3");
        f.form.show();

        QSignalSpy changed(&f.modes, &ModeOwner::modeChanged);
        // switchTo reapplies the idle face even though modeChanged is not emitted, as the spy
        // count of 0 confirms.
        f.modes.switchTo(Mode::Idle);

        QTEST(shownButtons(f.form), "buttons");
        QCOMPARE(changed.count(), 0); // it was idle already
        QVERIFY(!f.form.Command17->isVisible());
        QVERIFY(f.form.Command11->isHidden());
        QVERIFY(!f.form.Command11->isEnabled());
        QVERIFY(!f.form.Image5->isHidden());
        for (QWidget* box : f.form.entryBoxes())
            QVERIFY(box->isHidden());
        QVERIFY(f.form.HScroll1->isHidden());
        QVERIFY(f.form.Label14->text().isEmpty());
        QVERIFY(!f.form.Priority->menuAction()->isVisible());
        QVERIFY(!f.form.Priority3->isEnabled());
        QVERIFY(!f.form.Priority3->isChecked());
        QVERIFY(f.form.New->isEnabled()); // the menu item is always there
        // In idle, Enter goes to Command4 and Escape to Command1, while the focus starts on
        // Command8.
        QCOMPARE(f.form.buttons->defaultButton(), f.form.Command4);
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command1);
        QVERIFY(f.form.Command4->isDefault());
        QCOMPARE(f.form.focusWidget(), f.form.Command8);
    }

    // An Alt key that belongs to one idle button clicks it at once; a menu the
    // user cannot see must not claim the same key. ("&Load" and "&Learn",
    // "&Save" and "&Statistics" share their letters: there the key moves the
    // focus between the two.)
    void idleAltKeysClickTheirButtons_data()
    {
        QTest::addColumn<Control>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("E&xit") << C::Command1 << int(Qt::Key_X);
        QTest::newRow("Save &As") << C::Command6 << int(Qt::Key_A);
        QTest::newRow("Save &Priority") << C::Command7 << int(Qt::Key_P);
        QTest::newRow("&Enter") << C::Command8 << int(Qt::Key_E);
        QTest::newRow("&Question") << C::Command9 << int(Qt::Key_Q);
        QTest::newRow("&New") << C::Command26 << int(Qt::Key_N);
    }

    void idleAltKeysClickTheirButtons()
    {
        QFETCH(Control, button);
        QFETCH(int, key);
        AppState state;
        // Two words, a file and unsaved changes turn on every idle button the data names, so each
        // key has its button.
        addWords(state, 2);
        state.filePath = QStringLiteral("/words/spanish.dat");
        state.isSaved = false;
        Form1 form; // without controllers: a click does nothing but signal
        ModeOwner modes(form, state);
        modes.switchTo(Mode::Idle);
        form.show();
        // The mnemonic reaches only an active window, so the key is pressed after activation.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));

        auto* target = qobject_cast<QPushButton*>(form.control(button));
        QVERIFY(target);
        QSignalSpy clicked(target, &QPushButton::clicked);
        QTest::keyClick(&form, Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1); // a mnemonic animates the click first
    }

    void leaving_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("isSaved");
        QTest::addColumn<QList<Dialogs::Answer>>("answers");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("leaves");
        using A = Dialogs::Answer;
        // Only unsaved words make leaving ask; the scripted answer then decides whether the
        // program ends.
        QTest::newRow("nothing to lose") << 0 << true << QList<A>{} << false << true;
        QTest::newRow("saved words") << 2 << true << QList<A>{} << false << true;
        QTest::newRow("unsaved but no words") << 0 << false << QList<A>{} << false << true;
        QTest::newRow("unsaved words, Yes") << 2 << false << QList<A>{A::Yes} << true << true;
        QTest::newRow("unsaved words, No") << 2 << false << QList<A>{A::No} << true << false;
    }

    void leaving()
    {
        QFETCH(int, words);
        QFETCH(bool, isSaved);
        Fixture f;
        f.passStartUp();
        addWords(f.state, words);
        f.state.isSaved = isSaved;
        QFETCH(QList<Dialogs::Answer>, answers);
        f.dialogs.answers = answers;
        // Leave from another mode's face: No must keep it.
        f.form.Command17->show();
        QSignalSpy ended(&f.main, &MainController::programEnded);

        f.form.Command1->click();

        QFETCH(bool, asks);
        QFETCH(bool, leaves);
        if (asks) {
            QCOMPARE(f.dialogs.shown.size(), 1);
            const Dialogs::Message& m = f.dialogs.shown.first().message;
            QCOMPARE(m.text, QStringLiteral("Do you want to leave without saving?"));
            QCOMPARE(m.title, QStringLiteral("Lexiprobe 2.3"));
            QCOMPARE(m.icon, Dialogs::Icon::Question);
            QCOMPARE(m.buttons, Dialogs::Buttons::YesNo);
            QCOMPARE(m.defaultButton, Dialogs::Answer::No);
        } else {
            QVERIFY(f.dialogs.shown.isEmpty());
        }
        // Leaving signals the end, hides the window and closes help; answering No does none of
        // these.
        QCOMPARE(ended.count(), leaves ? 1 : 0);
        QCOMPARE(f.form.isVisible(), !leaves);
        QCOMPARE(f.ui.calls.contains("closeHelp"), leaves);
        QCOMPARE(f.form.Command17->isHidden(), false); // the mode is kept or irrelevant
    }

    void exitMenuLeavesToo()
    {
        Fixture f;
        f.passStartUp();
        QSignalSpy ended(&f.main, &MainController::programEnded);
        f.form.Exit->trigger();
        QCOMPARE(ended.count(), 1);
    }

    void helpAndAbout()
    {
        Fixture f;
        f.passStartUp();
        // F1 is bound to Contents, which hands the help file name to the recorded ui calls.
        QVERIFY(f.form.Contents->shortcut() == QKeySequence(Qt::Key_F1));
        f.form.Contents->trigger();
        QCOMPARE(f.ui.calls, QStringList{"help Lexiprobe2.HLP"});

        f.form.About->trigger();
        // About is a Form3 child of the form: application-modal, with its OK button and with no
        // running timer, unlike the start-up notice.
        auto* about = f.form.findChild<Form3*>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QVERIFY(!about->Command1->isHidden());
        QVERIFY(!about->Timer1->isActive());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        // Escape and Return on OK both close it. QTRY waits for the child to be destroyed, and
        // About is opened again to try the second key.
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!f.form.findChild<Form3*>());

        f.form.About->trigger();
        about = f.form.findChild<Form3*>();
        QTest::keyClick(about->Command1, Qt::Key_Return);
        QTRY_VERIFY(!f.form.findChild<Form3*>());
    }

    // At its fixed size the About window leaves no empty band and shows the
    // whole notice, with its OK button and without (the start-up notice).
    void aboutWindowShowsAllItsText_data()
    {
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<int>("frameHeight"); // what a window manager's title and border take
        QTest::newRow("About") << true << 0;
        QTest::newRow("start-up notice") << false << 0;
        QTest::newRow("About under a tall title bar") << true << 40;
        QTest::newRow("notice under a tall title bar") << false << 40;
    }

    void aboutWindowShowsAllItsText()
    {
        QFETCH(bool, withButton);
        Fixture f;
        f.main.startUp();
        Form3* window = f.main.startupNotice();
        if (withButton) {
            // The notice is ended first, so the window measured is About.
            f.main.endStartupNotice();
            f.form.About->trigger();
            window = f.form.findChild<Form3*>();
        }
        QVERIFY(window);
        QFETCH(int, frameHeight);
        // Shrinking the fixed height by frameHeight mimics a title bar that eats into the space;
        // the text must still fit.
        window->setFixedSize(window->width(), window->height() - frameHeight);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->Command1->isVisible(), withButton);
        // A scroll bar maximum of 0 means nothing can scroll, so the whole text is on view.
        QCOMPARE(window->Text1->verticalScrollBar()->maximum(), 0);
        // The edition lines sit right above the notice: no band between them.
        const int gap = window->Text1->geometry().top() - window->Text2->geometry().bottom();
        // The largest accepted gap between the edition lines and the notice is 12 pixels; the
        // actual gap is printed on failure.
        QVERIFY2(gap <= 12, qPrintable(QString::number(gap)));
        const int shown = window->Text2->document()->blockCount();
        QCOMPARE(window->Text2->verticalScrollBar()->maximum(), 0);
        QVERIFY(shown >= 5);
        // The notice and the button stand wholly inside the window.
        QVERIFY(window->rect().contains(window->Text1->geometry()));
        if (withButton)
            QVERIFY(window->rect().contains(window->Command1->geometry()));
        window->close();
    }

    void enterAndEscapeReachTheWindowButtons()
    {
        Fixture f;
        f.passStartUp();
        QApplication::setActiveWindow(&f.form);
        QSignalSpy enter(f.form.Command8, &QPushButton::clicked);
        QSignalSpy load(f.form.Command4, &QPushButton::clicked);
        QSignalSpy exit(f.form.Command1, &QPushButton::clicked);

        // The focused button takes Enter ("Enter" opens enter mode; back to idle).
        QTest::keyClick(f.form.Command8, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(load.count(), 0);
        QCOMPARE(f.modes.current(), Mode::Enter);
        f.modes.switchTo(Mode::Idle);

        // In a text box Enter goes to the default button.
        f.form.Text2->show();
        f.form.Text2->setFocus();
        QTest::keyClick(f.form.Text2, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(load.count(), 1);

        // A disabled default button takes nothing.
        f.form.Command4->setEnabled(false);
        QTest::keyClick(f.form.Text2, Qt::Key_Return);
        QCOMPARE(load.count(), 1);

        // Ctrl+Enter types the line break in the phrases box.
        f.form.Command4->setEnabled(true);
        f.form.Text7->show();
        f.form.Text7->setReadOnly(false);
        f.form.Text7->setFocus();
        QTest::keyClicks(f.form.Text7, "one");
        QTest::keyClick(f.form.Text7, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(f.form.Text7, "two");
        // Ctrl+Return inserts a line break instead of clicking Command4, whose count stays 1.
        QCOMPARE(f.form.Text7->toPlainText(), QStringLiteral("one\ntwo"));
        QCOMPARE(load.count(), 1);

        // Esc: the cancel button, "E&xit" in idle mode; nothing unsaved, so it leaves.
        QSignalSpy ended(&f.main, &MainController::programEnded);
        QTest::keyClick(f.form.Text7, Qt::Key_Escape);
        QCOMPARE(exit.count(), 1);
        QCOMPARE(ended.count(), 1);
    }

    void realWindowGeometry()
    {
        Fixture f;
        f.passStartUp();
        // Twips become pixels at the sizer's dpi. Going through Twips::toWholePixels makes the
        // comparisons hold at any screen resolution.
        const double dpi = f.sizer.dpi();
        const QSizeF outer = f.sizer.outerSize();
        QCOMPARE(outer.height(), 7220.0);
        QVERIFY(qAbs(outer.width() - 9588.16) < 1e-6);
        QCOMPARE(f.form.frameGeometry().height(), Twips::toWholePixels(7220, dpi));
        const QRect exit = f.form.Command1->geometry();
        // 8050.51 and 5791.78 are the Exit placement tst_mainlayout expects at the start size,
        // here turned into pixels.
        QCOMPARE(exit.left(), Twips::toWholePixels(8050.51, dpi));
        QCOMPARE(exit.top(), Twips::toWholePixels(5791.78, dpi));
        QVERIFY(qAbs(f.form.Command1->font().pointSizeF() - 9.863) < 0.001);
        QVERIFY(qAbs(f.form.Label12->font().pointSizeF() - 13.809) < 0.001);

        // Dragged lower than the minimum: the window comes back to 5856 high.
        f.form.resize(f.form.width(), Twips::toWholePixels(4000, dpi));
        // The sizer restores the size only after the resize is handled, so QTRY polls for it.
        QTRY_COMPARE(f.form.frameGeometry().height(), Twips::toWholePixels(5856, dpi));
        // The width follows the restored height: 5856 × 1.328.
        QCOMPARE(f.form.frameGeometry().width(), Twips::toWholePixels(5856 * 1.328, dpi));
    }

    // Every control is made once, on the window, under its own name, and
    // the layout places each of them once.
    void everyControlHasALayoutRow()
    {
        // A bare Form1 suffices, because the controls exist from construction without any
        // controller.
        Form1 form;
        QList<QWidget*> made;
        for (Control control : allControls()) {
            QWidget* widget = form.control(control);
            QVERIFY2(widget, qPrintable(controlName(control) + QStringLiteral(" is not made")));
            QCOMPARE(widget->objectName(), controlName(control));
            QCOMPARE(widget->parentWidget(), form.clientArea());
            // One widget returned for two controls fails here.
            QVERIFY2(!made.contains(widget), qPrintable(controlName(control)));
            made << widget;
        }
        QList<Control> rows;
        for (const ControlPlacement& row :
             computeMainLayout(9620, 7220, WindowState::Normal).controls)
            rows << row.control;
        // Sorting puts the layout rows in enum order. The comparison assumes allControls() lists
        // controls the same way, so a missing or repeated row fails.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(namesOf(rows), namesOf(allControls()));
        // Nothing placed on the window escapes the list of controls.
        for (QWidget* child : form.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(made.contains(child), qPrintable(child->objectName()));
    }

    // Every mode has a face, and every control it names in a role is of the
    // kind the role takes.
    void facesNameRealControls_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("idle") << Mode::Idle;
        QTest::newRow("enter") << Mode::Enter;
        QTest::newRow("add") << Mode::Add;
        QTest::newRow("correct") << Mode::Correct;
        QTest::newRow("learn") << Mode::Learn;
        QTest::newRow("asking") << Mode::Asking;
        QTest::newRow("answering") << Mode::Answering;
        QTest::newRow("amending") << Mode::Amending;
    }

    void facesNameRealControls()
    {
        QFETCH(Mode, mode);
        Fixture f;
        const Face* face = f.modes.face(mode);
        QVERIFY2(face, "no face registered for this mode");
        // A face may leave its default or cancel button unset, but a named one must be a
        // QPushButton.
        for (const std::optional<Control>& button : {face->defaultButton, face->cancelButton})
            QVERIFY2(!button || qobject_cast<QPushButton*>(f.form.control(*button)),
                     qPrintable(button ? controlName(*button) : QString()));
        for (Control box : face->lockedBoxes)
            QVERIFY2(entryBoxControls().contains(box) || box == C::Text8,
                     qPrintable(controlName(box)));
        // Each tab stop must be a control the face shows.
        for (Control stop : face->tabOrder) {
            const ControlFace* shown = face->find(stop);
            QVERIFY2(
                shown && shown->visible,
                qPrintable(controlName(stop) + QStringLiteral(" is a tab stop but not shown")));
        }
    }

    // The Alt letters two buttons of one face share, as the README and the
    // help list them: a shared letter only moves the focus between the two.
    void sharedAltLetters_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("shared");
        QTest::newRow("idle") << Mode::Idle << QStringLiteral("L S");
        QTest::newRow("enter") << Mode::Enter << QStringLiteral("O");
        QTest::newRow("add") << Mode::Add << QString();
        QTest::newRow("correct") << Mode::Correct << QString();
        QTest::newRow("learn") << Mode::Learn << QString();
        QTest::newRow("asking") << Mode::Asking << QString();
        QTest::newRow("answering") << Mode::Answering << QString();
        QTest::newRow("amending") << Mode::Amending << QString();
    }

    void sharedAltLetters()
    {
        QFETCH(Mode, mode);
        Fixture f;
        const Face* face = f.modes.face(mode);
        QVERIFY(face);
        QMap<QChar, int> buttonsOf;
        // Only shown buttons count. The letter after the first '&' is the Alt letter, uppercased
        // so that case cannot split a pair.
        for (Control control : face->mentioned()) {
            const ControlFace* shown = face->find(control);
            auto* button = qobject_cast<QPushButton*>(f.form.control(control));
            if (!button || !shown || !shown->visible)
                continue;
            const QString caption = button->text();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < caption.size())
                ++buttonsOf[caption[amp + 1].toUpper()];
        }
        QStringList shared;
        // QMap iterates in key order, so the shared letters come out sorted, as in "L S".
        for (auto it = buttonsOf.cbegin(); it != buttonsOf.cend(); ++it) {
            if (it.value() > 1)
                shared << QString(it.key());
        }
        QTEST(shared.join(QLatin1Char(' ')), "shared");
    }

    // One row per mode: no two controls a face shows may cover each other,
    // at the start size and at the smallest.
    void faceControlsDoNotOverlap_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<double>("height");
        QTest::newRow("idle, start size") << Mode::Idle << 7220.0;
        QTest::newRow("idle, smallest") << Mode::Idle << 5856.0;
        QTest::newRow("enter, start size") << Mode::Enter << 7220.0;
        QTest::newRow("enter, smallest") << Mode::Enter << 5856.0;
        QTest::newRow("add, start size") << Mode::Add << 7220.0;
        QTest::newRow("add, smallest") << Mode::Add << 5856.0;
        QTest::newRow("correct, start size") << Mode::Correct << 7220.0;
        QTest::newRow("correct, smallest") << Mode::Correct << 5856.0;
        QTest::newRow("learn, start size") << Mode::Learn << 7220.0;
        QTest::newRow("learn, smallest") << Mode::Learn << 5856.0;
        QTest::newRow("asking, start size") << Mode::Asking << 7220.0;
        QTest::newRow("asking, smallest") << Mode::Asking << 5856.0;
        QTest::newRow("answering, start size") << Mode::Answering << 7220.0;
        QTest::newRow("answering, smallest") << Mode::Answering << 5856.0;
    }

    void faceControlsDoNotOverlap()
    {
        QFETCH(Mode, mode);
        QFETCH(double, height);
        Fixture f;
        f.showAt(mode, height);
        // The longest number the label shows beside the scroll bar.
        f.form.Label14->setText(QStringLiteral("Number: 32767 of 32767"));
        f.form.Label14->adjustSize();
        // A judged answer's mark and the largest counts.
        if (mode == Mode::Asking) {
            f.form.Image3->show();
            for (QLabel* count : {f.form.Label2, f.form.Label3}) {
                count->setText(QStringLiteral("32767"));
                count->adjustSize();
            }
        }
        QList<QWidget*> shown;
        // isVisible holds only when a widget and all its parents are shown, so controls the face
        // hides drop out.
        for (QWidget* control : f.form.controls()) {
            if (control->isVisible())
                shown << control;
        }
        // At least two shown controls are needed for the pair check to test anything.
        QVERIFY(shown.size() > 1);
        // Each pair is checked once, with j always past i.
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->objectName() + QStringLiteral(" covers ") +
                                    shown[j]->objectName()));
            }
        }
    }

    // The note that a character was left out stands where it covers no
    // control, whichever box refused it, in every face that takes typing.
    void refusalNoteCoversNoControl_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("box");
        for (auto [name, mode] : {std::pair{"add", Mode::Add}, std::pair{"correct", Mode::Correct},
                                  std::pair{"amending", Mode::Amending}}) {
            for (double height : {7220.0, 5856.0}) {
                // Indexes into entryBoxControls(): the first, fifth and seventh entry boxes.
                for (int box : {0, 4, 6}) {
                    QTest::addRow("%s, %g twips, %s", name, height,
                                  qPrintable(controlName(entryBoxControls()[box])))
                        << mode << height << box;
                }
            }
        }
    }

    void refusalNoteCoversNoControl()
    {
        QFETCH(Mode, mode);
        QFETCH(double, height);
        QFETCH(int, box);
        Fixture f;
        f.showAt(mode, height);
        QWidget* typedInto = f.form.entryBoxes()[box];
        QVERIFY(typedInto->isVisible());
        typedInto->setFocus();
        // A double quote is refused by the box, which makes Editing show its note naming the
        // character.
        QTest::keyClicks(typedInto, QStringLiteral("\""));
        const NoteBubble& note = f.editing.note;
        QVERIFY(note.isVisible());
        QVERIFY(note.text().contains(QStringLiteral("double quote")));
        const QRect noteArea = note.frameGeometry();
        for (QWidget* control : f.form.controls()) {
            if (!control->isVisible())
                continue;
            // The note's frame is in screen coordinates, so each control's rectangle is mapped to
            // the screen before comparing.
            const QRect placed(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(!placed.intersects(noteArea),
                     qPrintable(QStringLiteral("the note covers ") + control->objectName()));
        }
        // The note lies wholly inside or wholly outside the window frame, never across its edge.
        QVERIFY(f.form.frameGeometry().contains(noteArea) ||
                !f.form.frameGeometry().intersects(noteArea));
    }

    void idleTabOrderFollowsTheRows()
    {
        Fixture f;
        addWords(f.state, 2);
        f.state.isSaved = false;
        f.passStartUp();
        QApplication::setActiveWindow(&f.form);
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // The cycle starts at Command26; ten Tabs must visit ten stops and come back to it.
        f.form.Command26->setFocus();
        QList<QWidget*> order{f.form.focusWidget()};
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        // New, Save; Load, Learn, Save As; Enter, Save Priority; Question,
        // Statistics; Exit; and round again.
        QCOMPARE(namesOf(order), namesOf({C::Command26, C::Command5, C::Command4, C::Command3,
                                          C::Command6, C::Command8, C::Command7, C::Command9,
                                          C::Command10, C::Command1, C::Command26}));
    }

    void accessibleNames_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("name");
        // Images and scroll bars carry names set for them, while buttons and labels are named by
        // their caption or text.
        const std::pair<Control, const char*> rows[] = {
            {C::Text1, "Foreign Word"},
            {C::Text4, "Third Translation"},
            {C::Text7, "Phrases and Information"},
            {C::Text8, "Suggestion"},
            {C::HScroll1, "Number"},
            {C::HScroll2, "Seconds"},
            {C::Image1, "Unlock correction"},
            {C::Image2, "Store correction"},
            {C::Image3, "Wrong"},
            {C::Image4, "Right"},
            {C::Image5, "Lexiprobe"},       // the banner
            {C::Command7, "Save Priority"}, // a button by its caption
            {C::Label12, "Foreign Word:"},  // a label by its text
        };
        for (const auto& [control, name] : rows)
            QTest::addRow("%s", qPrintable(controlName(control))) << control << QString(name);
    }

    void accessibleNames()
    {
        QFETCH(Control, control);
        Fixture f;
        QWidget* widget = f.form.control(control);
        QVERIFY(widget);
        // The interface Qt builds for the widget is asked for its Name, which must match the row.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QTEST(iface->text(QAccessible::Name), "name");
    }
};

// This test needs a QApplication, since it builds and shows widgets.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
