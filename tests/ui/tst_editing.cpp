/*
 * Qt Test cases that drive the main window's enter, add and correct modes through real clicks, key
 * events, clipboard pastes, drops and context menus, then check the mode, the buttons shown, the
 * number label, the scroll bar and the word list in the shared state. Most tests build a Fixture,
 * which is a MainWindowFixture whose list is filled with priority-2 entries and which has an
 * Editing object. The accent tests use a TypingFixture instead, which gives Editing a real
 * QtToolkit and starts in add mode. Answers to questions are queued on the recording dialogs
 * before the action that asks, and the question texts and default buttons are checked afterwards.
 * Some tests write word files into temporary directories and compare the entries or the bytes
 * after reading them back.
 */
#include "TestData.h"
#include "model/AppState.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingUi.h"
#include "support/ScriptSamples.h"
#include "support/WordLists.h"
#include "ui/editing/Editing.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/QtToolkit.h"
#include "ui/toolkit/WindowButtons.h"
#include "wordfile/WordFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using A = Dialogs::Answer;

namespace {

// These must match the program's question texts exactly, because the tests compare them with what
// the recording dialogs were shown.
const QString giveUp = QStringLiteral("Do you want to give up your added word?");
const QString deleteQuestion = QStringLiteral("Do you really want to delete the entry?");
const QString giveUpCorrection = QStringLiteral("Do you want to give up your correction?");
const QString leaveUnsaved = QStringLiteral("Do you want to leave without saving?");

// One word without a blank, `length` characters long.
QString unbroken(qsizetype length)
{
    // Repeats a nine-character word and then truncates it, so that any length is reached with no
    // blank in it. For length 20, three copies make 27 characters, which are cut to
    // "lexiprobelexiprobele". Length 0 returns an empty string.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("lexiprobe");
    text.truncate(length);
    return text;
}

// Each word given becomes an entry with translation1 set to the word plus "-1" and priority 2. The
// tests can then tell a kept priority from the 5 that a newly added entry gets.
struct Fixture : MainWindowFixture {
    // Member initializers run after the base and before the constructor body, so the editing modes
    // exist before the list is filled and before start-up is passed.
    Editing editing{window};

    explicit Fixture(const QStringList& words = {})
    {
        for (const QString& w : words) {
            WordEntry e;
            e.foreign = w;
            e.translation1 = w + QStringLiteral("-1");
            e.priority = 2;
            state.mainList << e;
        }
        // The list is filled first, so start-up runs on the words that are already there.
        passStartUp();
        // The form is made the active window, so focus changes and the QApplication::focusWidget
        // checks in the tests act on it.
        QApplication::setActiveWindow(&form);
    }

    // These helpers read the current mode, list the foreign words in list order, and click
    // Command8, the button the tests use to go from idle mode into enter mode.
    Mode mode() { return modes.current(); }
    QStringList words() const { return foreignWords(state.mainList); }
    void enter() { form.Command8->click(); }
};

// Add mode from idle mode, with the keyboard in `box`.
QWidget* startAddingIn(Form1& form, Control box)
{
    // Add mode is reached only through enter mode, so the two clicks must come in this order.
    form.Command8->click();  // enter mode
    form.Command16->click(); // add mode: the boxes take typing
    // The widget returned is the one picked by `box`, so callers can send keys or pastes to it
    // directly.
    QWidget* target = form.control(box);
    target->setFocus();
    return target;
}

// Types `text` as a keyboard would, one character (code point) a key press,
// whatever the character.
void typeText(QWidget* box, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate and the unit after it are sent as one key text, so an emoji arrives as
        // one event and not as two halves. For "x😀", which is three UTF-16 units, two events are
        // sent: "x" and the two-unit emoji.
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        // Key_unknown is sent as the key code, so only the text decides what the box receives.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        // This skips the low surrogate already sent with its high half.
        i += length - 1;
    }
}

// The accent keys need the real keystroke injection: what reaches the box
// is the point. The editing modes get the real toolkit; add mode is on.
struct TypingFixture : MainWindowFixture {
    // The toolkit must be declared before the editing member, which uses it, because members are
    // built in declaration order.
    QtToolkit toolkit{&form};
    // Unlike Fixture, Editing is given its parts one by one here, with the real toolkit in the
    // toolkit place.
    Editing editing{{form, state, dialogs, toolkit, sizer, modes, list}};

    TypingFixture()
    {
        passStartUp();
        QApplication::setActiveWindow(&form);
        startAddingIn(form, C::Text1);
    }
};

// A key code, the text that key sends, and the modifiers held with it.
struct Key {
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Presses the keys in the focused box, each delivered with what it sends.
void press(const QList<Key>& keys)
{
    for (const Key& k : keys) {
        // The focus is looked up again for every key, so a key that moves the focus sends the next
        // key to the new box. QVERIFY stops the helper at the first key that finds no focused
        // widget.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Sent as the keyboard sends them: a held Shift is one key press,
        // not one before every key (as QTest's own key presses do).
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(focus, &press);
        // Pending events are processed after both the press and the release, so whatever the
        // handling posts has run before the next key.
        QCoreApplication::processEvents();
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QApplication::sendEvent(focus, &release);
        QCoreApplication::processEvents();
    }
}

QString textOf(QWidget* box)
{
    // Line boxes are QLineEdit and the phrases box is QPlainTextEdit; these are the two kinds the
    // tests pass in.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

} // namespace

// This lets QList<Key> be used as a test data column.
Q_DECLARE_METATYPE(QList<Key>)

class TestEditing : public QObject {
    Q_OBJECT

private slots:
    // Command2 and Command24 (Sort and Mix) are enabled only from three entries on. Command25 and
    // Command31 are off for an empty list. The scroll maximum equals the entry count, and an empty
    // list shows "Number: " with no position.
    void enterFace_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<ShownButtons>("buttons");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("scrollMaximum");
        QTest::newRow("empty list")
            << QStringList{}
            << ShownButtons{off(C::Command2),  C::Command12,      C::Command16,
                            off(C::Command24), off(C::Command25), off(C::Command31)}
            << "Number: " << 0;
        QTest::newRow("one entry")
            << QStringList{"a"} << ShownButtons{off(C::Command2),  C::Command12, C::Command16,
                                                off(C::Command24), C::Command25, C::Command31}
            << "Number: 1 of 1" << 1;
        QTest::newRow("two entries")
            << QStringList{"a", "b"} << ShownButtons{off(C::Command2),  C::Command12, C::Command16,
                                                     off(C::Command24), C::Command25, C::Command31}
            << "Number: 1 of 2" << 2;
        QTest::newRow("three entries")
            << QStringList{"a", "b", "c"} << ShownButtons{C::Command2,  C::Command12, C::Command16,
                                                          C::Command24, C::Command25, C::Command31}
            << "Number: 1 of 3" << 3;
    }

    void enterFace()
    {
        QFETCH(QStringList, words);
        Fixture f(words);
        f.state.browsePos = words.size(); // enter mode opens on entry 1 whatever was shown before
        f.enter();
        QCOMPARE(f.mode(), Mode::Enter);
        QTEST(shownButtons(f.form), "buttons");
        QTEST(f.form.Label14->text(), "number");
        QVERIFY(f.form.Label14->isVisible());
        QTEST(f.form.HScroll1->maximum(), "scrollMaximum");
        // The scroll range starts at 1 when there are entries and is 0..0 for an empty list; the
        // value follows the same rule.
        QCOMPARE(f.form.HScroll1->minimum(), words.isEmpty() ? 0 : 1);
        QCOMPARE(f.form.HScroll1->value(), words.isEmpty() ? 0 : 1);
        // words.value(0) gives an empty string for an empty list, so one comparison covers every
        // row.
        QCOMPARE(f.form.Text1->text(), words.value(0));
        for (QWidget* box : f.form.entryBoxes()) {
            QVERIFY(box->isVisible());
            // Only the TabFocus bit is tested, so the boxes may still take focus by click.
            QCOMPARE(box->focusPolicy() & Qt::TabFocus, 0); // out of the Tab order
        }
        QVERIFY(f.form.Text1->isReadOnly());
        QVERIFY(f.form.Text7->isReadOnly());
        for (QLabel* caption : {f.form.Label6, f.form.Label7, f.form.Label8, f.form.Label9,
                                f.form.Label10, f.form.Label11, f.form.Label12})
            QVERIFY(caption->isVisible());
        QVERIFY(f.form.Label13->isHidden());
        QVERIFY(f.form.Text8->isHidden());
        QVERIFY(f.form.HScroll1->isVisible());
        QVERIFY(!f.form.Priority->menuAction()->isVisible());
        // Command12 is both the default and the cancel button, so Enter and Esc both reach it.
        QCOMPARE(f.form.buttons->defaultButton(), f.form.Command12);
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command12);
        // Enter mode leaves the focus on Command16.
        QCOMPARE(QApplication::focusWidget(), f.form.Command16);
    }

    // A list holds no more words than a word file can.
    void noAddingToAFullList()
    {
        Fixture f;
        // This fills the list with maxWords default entries, the most it may hold.
        f.state.mainList = QList<WordEntry>(maxWords);
        f.enter();
        QVERIFY(!f.form.Command16->isEnabled());
        // startAdding is called directly, not through the disabled button, to check that it
        // refuses on its own and stays in enter mode.
        f.editing.add.startAdding();
        QCOMPARE(f.mode(), Mode::Enter);
        // Yes is queued before deleteEntry because deleting asks first.
        f.dialogs.answers = {A::Yes};
        f.editing.enter.deleteEntry(); // one fewer: room again
        QVERIFY(f.form.Command16->isEnabled());
    }

    void browsing()
    {
        QStringList words;
        // Twenty-five entries give room for a page step and a clamp at the end.
        for (int i = 1; i <= 25; ++i)
            words << QStringLiteral("w%1").arg(i);
        Fixture f(words);
        f.enter();
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 25 of 25"));
        QCOMPARE(f.form.Text1->text(), QStringLiteral("w25"));
        QCOMPARE(f.form.Text2->text(), QStringLiteral("w25-1"));
        QCOMPARE(f.state.browsePos, 25);
        // A page step from 25 leads to 15, so the page step is 10.
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 15 of 25"));
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(f.state.browsePos, 16);
        // From 16, two page steps would reach 36; the scroll bar stops at 25.
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(f.form.Label14->text(),
                 QStringLiteral("Number: 25 of 25")); // no further than the end
        f.form.HScroll1->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(f.form.Text1->text(), QStringLiteral("w1"));
    }

    // Enter (no button focused) and Esc both take OK back to idle mode.
    void enterAndEscapeLeaveEnterMode_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterAndEscapeLeaveEnterMode()
    {
        // The key is stored as int in the data column and converted back to Qt::Key for the click.
        QFETCH(int, key);
        Fixture f({"a", "b"});
        f.enter();
        // The focus is put on a read-only box, so Enter is handled by the default button and not
        // by a focused one.
        f.form.Text1->setFocus(); // a locked box: no button has the focus
        QTest::keyClick(f.form.Text1, Qt::Key(key));
        QCOMPARE(f.mode(), Mode::Idle);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.words(), (QStringList{"a", "b"}));
    }

    void typingIntoALockedBoxChangesNothing()
    {
        Fixture f({"a"});
        f.enter();
        // The box is read-only in enter mode, so the typed keys are dropped and the list is not
        // touched.
        QTest::keyClicks(f.form.Text1, "xyz");
        QCOMPARE(f.form.Text1->text(), QStringLiteral("a"));
        QCOMPARE(f.words(), QStringList{"a"});
    }

    void addingToAnEmptyList()
    {
        Fixture f;
        f.enter();
        f.form.Command16->click();
        QCOMPARE(f.mode(), Mode::Add);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: "));
        QVERIFY(f.form.HScroll1->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.form.Text1);
        // In add mode Command13 is the default button and Command14 is the cancel button, unlike
        // enter mode.
        QCOMPARE(f.form.buttons->defaultButton(), f.form.Command13);
        QCOMPARE(f.form.buttons->cancelButton(), f.form.Command14);
        QVERIFY(!f.form.Text1->isReadOnly());
        QVERIFY(!f.form.Text7->isReadOnly());
        QTest::keyClicks(f.form.Text1, "casa");
        f.form.Text2->setFocus();
        QTest::keyClicks(f.form.Text2, "house");
        f.form.Text7->setFocus();
        QTest::keyClicks(f.form.Text7, "one");
        // Ctrl+Return in the phrases box breaks the line, while plain Return confirms the entry.
        QTest::keyClick(f.form.Text7, Qt::Key_Return, Qt::ControlModifier); // a line break
        QTest::keyClicks(f.form.Text7, "two");
        QTest::keyClick(f.form.Text7, Qt::Key_Return); // Enter: OK

        QCOMPARE(f.mode(), Mode::Enter);
        QCOMPARE(f.state.wordCount(), 1);
        const WordEntry& added = entryAt(f.state.mainList, 1);
        // A newly added entry gets priority 5.
        QCOMPARE(added.priority, qint16(5));
        QCOMPARE(added.foreign, QStringLiteral("casa"));
        QCOMPARE(added.translation1, QStringLiteral("house"));
        // The box's line break is stored as CRLF, so "one", line break, "two" becomes
        // "one\r\ntwo".
        QCOMPARE(added.phrases, QStringLiteral("one\r\ntwo")); // stored as word files have it
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 1 of 1"));
        QVERIFY(f.form.Command31->isEnabled());
        QVERIFY(f.form.Command25->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.form.Command16);
    }

    // An Alt letter clicks at once: keys typed right after it reach the new
    // face, not the old one.
    void typingRightAfterAnAltLetter()
    {
        Fixture f;
        f.enter();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QTest::keyClick(&f.form, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(f.mode(), Mode::Add);
        QTest::keyClicks(QApplication::focusWidget(), "casa");
        QCOMPARE(f.form.Text1->text(), QStringLiteral("casa"));
    }

    void addEndsOnTheNewEntry()
    {
        Fixture f({"a", "b"});
        f.enter();
        // The new entry goes at the end, so after OK the shown position is 3 of 3 and the scroll
        // value follows it.
        f.form.Command16->click();
        f.form.Text1->setText("c");
        f.form.Command13->click();
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 3 of 3"));
        QCOMPARE(f.form.Text1->text(), QStringLiteral("c"));
        QCOMPARE(f.form.HScroll1->value(), 3);
        QVERIFY(f.form.Command2->isEnabled()); // three entries: Sort and Mix
        QVERIFY(f.form.Command24->isEnabled());
    }

    void okWithoutTextOrWithBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        // With every box empty, OK adds nothing. Blanks alone still make an entry, and it is
        // stored with the blanks unchanged.
        QTest::newRow("all boxes empty") << QString() << 0;
        QTest::newRow("blanks only") << "  " << 1;
    }

    void okWithoutTextOrWithBlanks()
    {
        QFETCH(QString, typed);
        Fixture f;
        f.enter();
        f.form.Command16->click();
        f.form.Text1->setText(typed);
        f.form.Command13->click();
        QTEST(f.state.wordCount(), "count");
        QCOMPARE(f.state.isSaved, false); // every OK marks the list unsaved
        // The foreign text is checked only when an entry was made, that is for the blanks row.
        if (f.state.wordCount() == 1)
            QCOMPARE(entryAt(f.state.mainList, 1).foreign, typed);
    }

    void cancellingAnAddedWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<Mode>("mode");
        // Esc asks only when something was typed. No keeps add mode with the typed text, and Yes
        // drops it.
        QTest::newRow("nothing typed: no question") << QString() << QList<A>{} << Mode::Enter;
        QTest::newRow("typed, No: typing goes on") << "casa" << QList<A>{A::No} << Mode::Add;
        QTest::newRow("typed, Yes: given up") << "casa" << QList<A>{A::Yes} << Mode::Enter;
    }

    void cancellingAnAddedWord()
    {
        QFETCH(QString, typed);
        QFETCH(QList<A>, answers);
        Fixture f({"a", "b"});
        f.enter();
        // Entry 2 is shown before adding, so the test can check that giving up goes back to entry
        // 1 and not to entry 2.
        f.form.HScroll1->setValue(2);
        f.form.Command16->click();
        f.form.Text1->setText(typed);
        f.dialogs.answers = answers;
        QTest::keyClick(f.form.Text1, Qt::Key_Escape);
        QTEST(f.mode(), "mode");
        QCOMPARE(f.dialogs.messageTexts(), answers.isEmpty() ? QStringList{} : QStringList{giveUp});
        if (!answers.isEmpty())
            QCOMPARE(f.dialogs.messages().first().defaultButton, A::No);
        QCOMPARE(f.words(), (QStringList{"a", "b"}));
        QCOMPARE(f.state.isSaved, true);
        if (f.mode() == Mode::Add) {
            QCOMPARE(f.form.Text1->text(), typed);
        } else {
            QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 1 of 2"));
        }
    }

    void correcting_data()
    {
        QTest::addColumn<bool>("emptyAll");
        QTest::newRow("OK without a change") << false;
        QTest::newRow("OK with every box emptied") << true;
    }

    void correcting()
    {
        QFETCH(bool, emptyAll);
        Fixture f({"a", "b", "c"});
        // A lone LF is not what the program writes itself, so it tests that correcting keeps
        // stored text exactly as it was.
        entryAt(f.state.mainList, 2).phrases =
            QStringLiteral("x\ny"); // a lone LF, written elsewhere
        f.enter();
        f.form.HScroll1->setValue(2);
        f.form.Command31->click();
        QCOMPARE(f.mode(), Mode::Correct);
        QVERIFY(f.form.Label14->isHidden());
        QVERIFY(f.form.HScroll1->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.form.Text1);
        QCOMPARE(f.form.Text1->text(), QStringLiteral("b"));
        // The cursor starts at the end of the foreign word, which is position 1 for "b".
        QCOMPARE(f.form.Text1->cursorPosition(), 1);
        QCOMPARE(f.form.Text7->toPlainText(), QStringLiteral("x\ny"));
        if (emptyAll) {
            // Emptying every box still counts as a correction: the entry stays with empty texts
            // and the count stays 3.
            for (QLineEdit* box : {f.form.Text1, f.form.Text2, f.form.Text3, f.form.Text4,
                                   f.form.Text5, f.form.Text6})
                box->clear();
            f.form.Text7->clear();
        }
        f.form.Text2->setFocus();
        // Return in a one-line box confirms the correction.
        QTest::keyClick(f.form.Text2, Qt::Key_Return); // Enter: OK
        QCOMPARE(f.mode(), Mode::Enter);
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.state.wordCount(), 3);
        QCOMPARE(f.form.Label14->text(),
                 QStringLiteral("Number: 2 of 3")); // still on the corrected entry
        const WordEntry& corrected = entryAt(f.state.mainList, 2);
        // Correcting keeps the entry's priority (2 from the fixture), unlike adding, which sets 5.
        QCOMPARE(corrected.priority, qint16(2));
        QCOMPARE(corrected.foreign, emptyAll ? QString() : QStringLiteral("b"));
        QCOMPARE(corrected.phrases, emptyAll ? QString() : QStringLiteral("x\ny")); // kept exactly
    }

    // A non-breaking space (a Windows-1252 byte of its own) stays one.
    void correctingKeepsNonBreakingSpaces()
    {
        Fixture f({"a"});
        // The phrases get an edit, while the translation is left untouched; both must keep U+00A0
        // and must not turn it into a plain blank.
        entryAt(f.state.mainList, 1).phrases = QString::fromUtf8("vingt\u00a0ans");
        entryAt(f.state.mainList, 1).translation1 = QString::fromUtf8("x\u00a0y");
        f.enter();
        f.form.Command31->click();
        f.form.Text7->setFocus();
        f.form.Text7->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.form.Text7, "!");
        // Command19 confirms the correction, and the changed texts are written back to the entry.
        f.form.Command19->click();
        QCOMPARE(entryAt(f.state.mainList, 1).phrases, QString::fromUtf8("vingt\u00a0ans!"));
        QCOMPARE(entryAt(f.state.mainList, 1).translation1, QString::fromUtf8("x\u00a0y"));
    }

    void correctedLineBreaksAreStoredAsCrLf()
    {
        Fixture f({"a"});
        entryAt(f.state.mainList, 1).phrases = QStringLiteral("one\r\ntwo");
        f.enter();
        f.form.Command31->click();
        // The box shows CRLF as a single line break, and OK turns every break back into CRLF,
        // including the new one.
        QCOMPARE(f.form.Text7->toPlainText(), QStringLiteral("one\ntwo"));
        f.form.Text7->setFocus();
        f.form.Text7->moveCursor(QTextCursor::End);
        QTest::keyClick(f.form.Text7, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(f.form.Text7, "three");
        f.form.Command19->click();
        QCOMPARE(entryAt(f.state.mainList, 1).phrases, QStringLiteral("one\r\ntwo\r\nthree"));
    }

    void cancelOfCorrectingDropsTheTexts()
    {
        Fixture f({"a", "b"});
        f.enter();
        f.form.HScroll1->setValue(2);
        f.form.Command31->click();
        // setText is used here and not typing, and Esc leaves correct mode with no question; the
        // entry and the saved flag are unchanged.
        f.form.Text1->setText("changed");
        QTest::keyClick(f.form.Text1, Qt::Key_Escape);
        QCOMPARE(f.mode(), Mode::Enter);
        QCOMPARE(f.words(), (QStringList{"a", "b"}));
        // After the cancel, the shown position goes back to 1 of 2 even though entry 2 was being
        // corrected.
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 1 of 2"));
        QCOMPARE(f.state.isSaved, true);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // Each script typed into the boxes of add mode reaches the list, the
    // file and the list loaded again exactly as typed.
    void everyScriptTypedIsSavedAndLoaded()
    {
        Fixture f;
        f.enter();
        QList<WordEntry> typed;
        for (const ScriptSample& sample : scriptSamples()) {
            // Each sample is typed into three boxes: the foreign word, the last one-line box and
            // the phrases box. Return in the phrases box then confirms it.
            f.form.Command16->click();
            typeText(f.form.Text1, sample.text);
            f.form.Text6->setFocus();
            typeText(f.form.Text6, sample.text);
            f.form.Text7->setFocus();
            typeText(f.form.Text7, sample.text);
            QTest::keyClick(f.form.Text7, Qt::Key_Return); // Enter: OK
            // The expected entry mirrors the three typed boxes, with the new-entry priority 5.
            WordEntry entry = wordEntry(5, sample.text, {}, sample.text);
            entry.translation5 = sample.text;
            typed << entry;
        }
        QCOMPARE(f.state.mainList, typed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scripts.dat"));
        const WordFileResult written = writeWordFile(f.state.mainList, path);
        QVERIFY(written.ok());
        // The samples include characters outside Windows-1252, so the file must be written as
        // UTF-8 for them to survive.
        QCOMPARE(written.encoding, TextEncoding::Utf8);
        QList<WordEntry> loaded;
        QVERIFY(readWordFile(path, loaded).ok());
        QCOMPARE(loaded, typed);
    }

    // Correct, then OK without typing, in every entry of a file: the file
    // written again is the same, byte for byte. Showing an entry is no edit:
    // a line break in a one-line field (as other programs write them) and a
    // text longer than a box takes stay as they were.
    void untouchedEntriesSaveByteForByte_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The first row needs a fixture file from the test data.
        REQUIRE_TEST_DATA();
        QFile fixture(testDataPath(QStringLiteral("written-elsewhere.dat")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QTest::newRow("line breaks in one-line fields") << fixture.readAll();
        QTest::newRow("texts longer than a box takes")
            << QByteArray("3,\"" + unbroken(40000).toLatin1() + "\",\"x\",\"\",\"\",\"\",\"\",\"" +
                          unbroken(150000).toLatin1() + " end\"\r\n");
    }

    void untouchedEntriesSaveByteForByte()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("words.dat"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The raw bytes are written as given, so the read sees exactly the fixture.
        out.write(file);
        out.close();
        Fixture f;
        QVERIFY(readWordFile(path, f.state.mainList).ok());
        f.enter();
        // Each entry is shown, opened for correcting and confirmed with no typing; nothing in the
        // file may change because of that.
        for (int position = 1; position <= f.state.wordCount(); ++position) {
            f.form.HScroll1->setValue(position);
            f.form.Command31->click();
            QCOMPARE(f.mode(), Mode::Correct);
            f.form.Command19->click();
        }
        QVERIFY(writeWordFile(f.state.mainList, path).ok());
        // `out` was closed after writing and the file at the path has since been rewritten, so
        // reopening it reads the new bytes.
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), file);
    }

    // The user's edit is guarded, the text around it is not: a stored line
    // break in a one-line box stays where it was, and the part of a long
    // text the box does not show follows the edited beginning.
    void editingBesideStoredText()
    {
        Fixture f({"a"});
        WordEntry& entry = entryAt(f.state.mainList, 1);
        // The word has a stored CRLF inside it, and the translation is 10 characters longer than a
        // line box takes.
        entry.foreign = QStringLiteral("la\r\nmesa");
        entry.translation1 = unbroken(TextGuard::lineLimit + 10);
        f.enter();
        // The tooltip on the translation box tells the user that the part not shown is kept.
        QVERIFY(f.form.Text2->toolTip().contains(QStringLiteral("The rest stays")));
        f.form.Command31->click();
        f.form.Text1->setFocus();
        f.form.Text1->end(false);
        // The "s" is typed at the end of the shown text and lands after "mesa", while the stored
        // CRLF stays in place.
        QTest::keyClicks(f.form.Text1, "s");
        f.form.Text2->setFocus();
        // The first character is deleted and replaced by "L". The expected value is "L" followed
        // by the stored text from index 1 onward, including the part the box never showed.
        f.form.Text2->home(false);
        f.form.Text2->del();
        QTest::keyClicks(f.form.Text2, "L");
        f.form.Command19->click();
        QCOMPARE(entry.foreign, QStringLiteral("la\r\nmesas"));
        QCOMPARE(entry.translation1, "L" + unbroken(TextGuard::lineLimit + 10).mid(1));
    }

    // A paste past what a box takes is cut, and the note says so.
    void pasteCutIsNoted_data()
    {
        QTest::addColumn<Control>("box");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("note");
        // The note passes first the number of characters left out and then the limit. For 40000
        // characters in a line box, 40000 - lineLimit are left out.
        QTest::newRow("one-line box")
            << C::Text1 << unbroken(40000) << TextGuard::lineLimit
            << TextGuard::cutText(40000 - TextGuard::lineLimit, TextGuard::lineLimit);
        // The phrases row leaves out 50000 of 150000 characters, which means phrasesLimit keeps
        // 100000.
        QTest::newRow("phrases box") << C::Text7 << unbroken(150000) << TextGuard::phrasesLimit
                                     << TextGuard::cutText(50000, TextGuard::phrasesLimit);
        QTest::newRow("a quote left out, then the end cut")
            << C::Text3 << QStringLiteral("\"") + unbroken(TextGuard::lineLimit + 1)
            << TextGuard::lineLimit
            << TextGuard::refusalText(QStringLiteral("\"")) + "\n" +
                   TextGuard::cutText(1, TextGuard::lineLimit);
        QTest::newRow("the cut keeps an emoji whole")
            << C::Text4 << unbroken(TextGuard::lineLimit - 1) + QStringLiteral(u"🦔x")
            << TextGuard::lineLimit - 1 << TextGuard::cutText(3, TextGuard::lineLimit);
        QTest::newRow("the cut keeps a letter with its accent")
            << C::Text7 << unbroken(TextGuard::phrasesLimit - 1) + QStringLiteral(u"e\u0301")
            << TextGuard::phrasesLimit - 1 << TextGuard::cutText(2, TextGuard::phrasesLimit);
        QTest::newRow("just fits")
            << C::Text2 << unbroken(TextGuard::lineLimit) << TextGuard::lineLimit << QString();
    }

    void pasteCutIsNoted()
    {
        QFETCH(Control, box);
        QFETCH(QString, input);
        Fixture f;
        QWidget* target = startAddingIn(f.form, box);
        // The second argument of `refused` is the note text that the checks below compare.
        QSignalSpy notes(&f.editing.guard, &TextGuard::refused);
        QApplication::clipboard()->setText(input);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        const QString text = textOf(target);
        QFETCH(int, kept);
        // Quotes are removed before the cut, which matches the quote row, where the note also
        // lists the refused quote.
        QCOMPARE(text, QString(input).remove(QLatin1Char('"')).left(kept));
        QFETCH(QString, note);
        QCOMPARE(notes.size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty())
            QCOMPARE(notes.first().at(1).toString(), note);
        f.form.Command13->click();
        // After OK, the entry's text at the box's index in entryBoxes must equal what the box
        // showed. This relies on entryBoxes being in the same order as the entry's texts.
        QCOMPARE(entryAt(f.state.mainList, 1).text(f.form.entryBoxes().indexOf(target)), text);
    }

    // A paste or drop far past a box's limit is cut before the box takes it
    // in (taking in 10 MB froze the window for seconds), so the box never
    // holds it whole and one Ctrl+Z takes the whole paste back.
    void hugePasteIsCutBeforeItGoesIn_data()
    {
        QTest::addColumn<Control>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("note");
        // A worked example: "ab" already fills 2 of 32767, so 32765 fit and 40000 - 32765 = 7235
        // are left out.
        const QString lineNote = QStringLiteral("The box holds at most 32767 characters: the last "
                                                "7235 characters that came in were left out.");
        // The same for the phrases box: 100000 - 2 = 99998 fit, and 150000 - 99998 = 50002 are
        // left out.
        const QString phrasesNote = QStringLiteral("The box holds at most 100000 characters: the "
                                                   "last 50002 characters that came in were left "
                                                   "out.");
        QTest::newRow("one-line box, Ctrl+V") << C::Text1 << "Ctrl+V" << 40000 << 32765 << lineNote;
        QTest::newRow("one-line box, Shift+Insert")
            << C::Text5 << "Shift+Insert" << 40000 << 32765 << lineNote;
        QTest::newRow("one-line box, drop") << C::Text2 << "drop" << 40000 << 32765 << lineNote;
        QTest::newRow("one-line box, context menu")
            << C::Text3 << "menu" << 40000 << 32765 << lineNote;
        QTest::newRow("phrases box, Ctrl+V")
            << C::Text7 << "Ctrl+V" << 150000 << 99998 << phrasesNote;
        QTest::newRow("phrases box, drop") << C::Text7 << "drop" << 150000 << 99998 << phrasesNote;
    }

    void hugePasteIsCutBeforeItGoesIn()
    {
        QFETCH(Control, box);
        QFETCH(QString, how);
        QFETCH(int, offered);
        Fixture f;
        QWidget* target = startAddingIn(f.form, box);
        // "ab" is typed first, so the cut is measured from the room that is left and Ctrl+Z has
        // something to return to.
        QTest::keyClicks(target, "ab");
        // The most the phrases box's document was given at once.
        int largestInsert = 0;
        // Only the phrases box's document is watched, so for the line-box rows largestInsert stays
        // 0.
        QObject::connect(f.form.Text7->document(), &QTextDocument::contentsChange,
                         [&largestInsert](int, int, int added) {
                             largestInsert = std::max(largestInsert, added);
                         });
        QSignalSpy notes(&f.editing.guard, &TextGuard::refused);
        const QString input = unbroken(offered);
        if (how == "drop") {
            QMimeData data;
            data.setText(input);
            // The drop point is 4 pixels from the right edge and halfway down, so the text lands
            // after "ab".
            const QPointF end(target->width() - 4, target->height() / 2.0);
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            // The plain text box receives drag and drop on its viewport, so the events go there
            // for the phrases box.
            QWidget* receiver = box == C::Text7 ? f.form.Text7->viewport() : target;
            QApplication::sendEvent(receiver, &enter);
            // The drag-enter event is sent before the drop, which the drop needs in order to be
            // taken.
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &drop);
        } else {
            QApplication::clipboard()->setText(input);
            if (how == "Ctrl+V") {
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            } else if (how == "Shift+Insert") {
                QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                        target->mapToGlobal(QPoint(4, 4)));
                QApplication::sendEvent(target, &click);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                const QList<QAction*> actions = menu->actions();
                // The paste entry is found by its menu text, which starts with "&Paste".
                const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                    return a->text().startsWith(QStringLiteral("&Paste"));
                });
                QVERIFY(paste != actions.end());
                (*paste)->trigger();
                // The popup is closed here because triggering the action does not close it when
                // the event is sent by hand.
                menu->close();
            }
        }
        QFETCH(int, kept);
        QCOMPARE(textOf(target), "ab" + input.left(kept));
        QCOMPARE(notes.size(), 1);
        QTEST(notes.first().at(1).toString(), "note");
        // The phrases document must never have received more than the limit in a single insert;
        // the message prints the largest size seen.
        QVERIFY2(largestInsert <= TextGuard::phrasesLimit,
                 qPrintable(QString::number(largestInsert)));
        // One Ctrl+Z must undo the whole paste, leaving only "ab".
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(textOf(target), QStringLiteral("ab"));
    }

    // A word far longer than a line makes the phrases box wrap anywhere
    // (at word boundaries Qt takes seconds to lay it out); ordinary text
    // wraps at blanks.
    void longWordsWrapAnywhere()
    {
        Fixture f({"a", "b"});
        // Entry 2 holds one 200000-character word with no blank.
        entryAt(f.state.mainList, 2).phrases = unbroken(200000);
        f.enter();
        QCOMPARE(f.form.Text7->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        f.form.HScroll1->setValue(2);
        // The wrap mode follows the entry shown: anywhere for the long word, and back to word
        // boundaries for entry 1.
        QCOMPARE(f.form.Text7->wordWrapMode(), QTextOption::WrapAnywhere);
        f.form.HScroll1->setValue(1);
        QCOMPARE(f.form.Text7->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        f.form.Command16->click();
        f.form.Text7->setFocus();
        // A 1000-character word pasted in add mode also switches the box to wrapping anywhere.
        QApplication::clipboard()->setText(unbroken(1000));
        QTest::keyClick(f.form.Text7, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.form.Text7->wordWrapMode(), QTextOption::WrapAnywhere);
    }

    // Closing the window (close box, Alt+F4, File > Exit) with typed words
    // asks before they are lost; No stays in the mode with every word.
    void closingWithTypedWords_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QList<A>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("closes");
        QTest::newRow("add, nothing typed")
            << Mode::Add << false << false << QList<A>{} << QStringList{} << true;
        QTest::newRow("add, typed, No")
            << Mode::Add << true << false << QList<A>{A::No} << QStringList{giveUp} << false;
        QTest::newRow("add, typed, Yes")
            << Mode::Add << true << false << QList<A>{A::Yes} << QStringList{giveUp} << true;
        // After Yes to giving up the word, an unsaved list brings a second question, and No to it
        // keeps the window open. The answers are used in this order.
        QTest::newRow("add, typed, Yes, then No to the unsaved list")
            << Mode::Add << true << true << QList<A>{A::Yes, A::No}
            << QStringList{giveUp, leaveUnsaved} << false;
        QTest::newRow("correct, unchanged")
            << Mode::Correct << false << false << QList<A>{} << QStringList{} << true;
        QTest::newRow("correct, changed, No") << Mode::Correct << true << false << QList<A>{A::No}
                                              << QStringList{giveUpCorrection} << false;
        QTest::newRow("correct, changed, Yes") << Mode::Correct << true << false << QList<A>{A::Yes}
                                               << QStringList{giveUpCorrection} << true;
    }

    void closingWithTypedWords()
    {
        QFETCH(Mode, mode);
        QFETCH(bool, typed);
        QFETCH(bool, unsaved);
        QFETCH(QList<A>, answers);
        QFETCH(bool, closes);
        Fixture f({"a", "b"});
        // The unsaved column clears the saved flag, so closing asks about it after the word is
        // given up.
        f.state.isSaved = !unsaved;
        f.enter();
        f.form.HScroll1->setValue(2);
        (mode == Mode::Add ? f.form.Command16 : f.form.Command31)->click();
        if (typed)
            QTest::keyClicks(f.form.Text1, "x");
        const QString before = f.form.Text1->text();
        QSignalSpy ended(&f.main, &MainController::programEnded);
        f.dialogs.answers = answers;
        // close() returns whether the window really closed, and programEnded must fire exactly
        // once when it did.
        QCOMPARE(f.form.close(), closes);
        QTEST(f.dialogs.messageTexts(), "questions");
        // Every question asked on closing defaults to No.
        for (const auto& m : f.dialogs.messages())
            QCOMPARE(m.defaultButton, A::No);
        QCOMPARE(ended.size(), closes ? 1 : 0);
        // When the window stays open, the mode and the typed text must be as they were before the
        // close.
        if (!closes) {
            QCOMPARE(f.mode(), mode);
            QCOMPARE(f.form.Text1->text(), before);
        }
        QCOMPARE(f.words(), (QStringList{"a", "b"}));
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("position");
        QTest::addColumn<A>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("number");
        QTest::addColumn<ShownButtons>("buttons");
        // `all` has Sort and Mix on (three or more entries), and `few` has them off (one or two
        // entries).
        const ShownButtons all = {C::Command2,  C::Command12, C::Command16,
                                  C::Command24, C::Command25, C::Command31};
        const ShownButtons few = {off(C::Command2),  C::Command12, C::Command16,
                                  off(C::Command24), C::Command25, C::Command31};
        // Deleting the only entry leaves an empty list, with no position and with Delete and
        // Correct off.
        QTest::newRow("the only") << QStringList{"a"} << 1 << A::Yes << QStringList{} << "Number: "
                                  << ShownButtons{off(C::Command2),  C::Command12,
                                                  C::Command16,      off(C::Command24),
                                                  off(C::Command25), off(C::Command31)};
        QTest::newRow("the first") << QStringList{"a", "b", "c"} << 1 << A::Yes
                                   << QStringList{"b", "c"} << "Number: 1 of 2" << few;
        // After a deletion the entry before it is shown: deleting 3 of 4 shows 2 of 3, and
        // deleting the first shows the new first.
        QTest::newRow("a middle one") << QStringList{"a", "b", "c", "d"} << 3 << A::Yes
                                      << QStringList{"a", "b", "d"} << "Number: 2 of 3" << all;
        QTest::newRow("the last") << QStringList{"a", "b", "c"} << 3 << A::Yes
                                  << QStringList{"a", "b"} << "Number: 2 of 2" << few;
        // No keeps the list unchanged, and the label then reads 1 of 3 although entry 3 was shown.
        QTest::newRow("No keeps it") << QStringList{"a", "b", "c"} << 3 << A::No
                                     << QStringList{"a", "b", "c"} << "Number: 1 of 3" << all;
    }

    void deleting()
    {
        QFETCH(QStringList, words);
        QFETCH(int, position);
        QFETCH(A, answer);
        Fixture f(words);
        f.enter();
        f.form.HScroll1->setValue(position);
        f.dialogs.answers = {answer};
        f.form.Command25->click();
        QCOMPARE(f.dialogs.messageTexts(), QStringList{deleteQuestion});
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::No);
        QTEST(f.words(), "left");
        QTEST(f.form.Label14->text(), "number");
        QTEST(shownButtons(f.form), "buttons");
        // Only a Yes marks the list unsaved.
        QCOMPARE(f.state.isSaved, answer != A::Yes);
        QCOMPARE(f.mode(), Mode::Enter);
        QCOMPARE(QApplication::focusWidget(), f.form.Command16);
        // An empty list leaves the scroll maximum at 0 and the box blank. Otherwise the box and
        // the scroll bar must agree with browsePos.
        if (f.state.wordCount() == 0) {
            QCOMPARE(f.form.HScroll1->maximum(), 0);
            QVERIFY(f.form.Text1->text().isEmpty());
        } else {
            QCOMPARE(f.form.Text1->text(), entryAt(f.state.mainList, f.state.browsePos).foreign);
            QCOMPARE(f.form.HScroll1->value(), f.state.browsePos);
        }
    }

    void sortAndMixFromEnterMode()
    {
        Fixture f({"pera", "Manzana", "banana"});
        // An English case-insensitive collator puts "Manzana" between "banana" and "pera",
        // whatever the machine's locale.
        QCollator english{QLocale(QLocale::English)};
        english.setCaseSensitivity(Qt::CaseInsensitive);
        f.editing.enter.setCollator(english);
        f.enter();
        f.form.HScroll1->setValue(3);
        f.form.Command2->setFocus();
        f.form.Command2->click();
        // Sorting keeps the focus on the Sort button and shows entry 1 afterwards.
        QCOMPARE(QApplication::focusWidget(), f.form.Command2); // the focus stays
        QCOMPARE(f.words(), (QStringList{"banana", "Manzana", "pera"}));
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 1 of 3"));
        QCOMPARE(f.form.Text1->text(), QStringLiteral("banana"));
        QCOMPARE(f.state.isSaved, false);
        // Sorting is wrapped in busy and idle calls on the dialogs, in that order.
        QCOMPARE(f.dialogs.calls, (QStringList{"busy", "idle"}));

        // The saved flag is set again, so the test can check that Mix marks the list unsaved on
        // its own.
        f.state.isSaved = true;
        int n = 0; // draws 0, 1/3, 2/3, 0, ...
        // setRandomSource takes a factory that returns the generator. Both lambdas share n by
        // reference, so the draws cycle 0, 1/3, 2/3 for as long as the mix asks.
        f.editing.enter.setRandomSource([&n] { return [&n] { return (n++ % 3) / 3.0; }; });
        f.form.HScroll1->setValue(2);
        f.form.Command24->click();
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Number: 1 of 3"));
        QCOMPARE(f.form.Text1->text(), entryAt(f.state.mainList, 1).foreign);
        // With these draws the result must differ from the sorted order, and entry 1 is shown.
        QVERIFY(f.words() != QStringList({"banana", "Manzana", "pera"}));
    }

    // What a word file cannot store never reaches a box, however it comes.
    void textGuard_data()
    {
        QTest::addColumn<Control>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("refused");
        // Two quotes are inside, so typing refuses each one and a paste refuses them once.
        const QString quoteInside = QStringLiteral("say \"hi\" now");
        // These letters lie outside Windows-1252 and must still pass, because a word file can be
        // UTF-8.
        const QString polish = QString::fromUtf8("gw\u00f3\u017ad\u017a");
        QTest::newRow("quote typed") << C::Text1 << "type" << quoteInside << "say hi now"
                                     << "\"";
        QTest::newRow("paste with a quote inside")
            << C::Text2 << "paste" << quoteInside << "say hi now"
            << "\"";
        QTest::newRow("letters beyond Windows-1252 pass")
            << C::Text3 << "paste" << polish << polish << "";
        QTest::newRow("phrases: paste keeps the rest")
            << C::Text7 << "paste" << QStringLiteral("a \"b\"\nc") << "a b\nc"
            << "\"";
        QTest::newRow("phrases: an emoji typed")
            << C::Text7 << "type" << QString::fromUtf8("x\U0001F600y")
            << QString::fromUtf8("x\U0001F600y") << "";
        // Every script goes in whole, typed into a one-line box or pasted
        // into the phrases box.
        for (const ScriptSample& sample : scriptSamples()) {
            QTest::addRow("typed: %s", sample.name)
                << C::Text2 << "type" << sample.text << sample.text << "";
            QTest::addRow("pasted into the phrases: %s", sample.name)
                << C::Text7 << "paste" << sample.text << sample.text << "";
        }
        // Each break becomes a single blank, with CRLF counted as one break, so "a\nb\r\nc"
        // becomes "a b c" with no refusal.
        QTest::newRow("line breaks pasted into a one-line box become blanks")
            << C::Text1 << "paste" << QStringLiteral("a\nb\r\nc") << "a b c"
            << "";
        QTest::newRow("Windows-1252 letters pass")
            << C::Text4 << "paste" << QString::fromUtf8("\u00e9t\u00e9 \u20ac \u0153")
            << QString::fromUtf8("\u00e9t\u00e9 \u20ac \u0153") << "";
    }

    void refusalSaysWhatWasLeftOut()
    {
        // The note names the character that was left out.
        QCOMPARE(TextGuard::refusalText("\""),
                 QStringLiteral(
                     "A double quote (\") cannot be stored in a word file and was left out."));
        // A lone high surrogate gets its own wording, because it cannot be shown as a character.
        QCOMPARE(TextGuard::refusalText(QString(QChar(0xD83E))),
                 QStringLiteral("Half of a character (a lone surrogate) cannot be stored in a "
                                "word file and was left out."));
    }

    void textGuard()
    {
        QFETCH(Control, box);
        QFETCH(QString, how);
        QFETCH(QString, input);
        Fixture f;
        QWidget* target = startAddingIn(f.form, box);
        QSignalSpy refusals(&f.editing.guard, &TextGuard::refused);
        if (how == "type") {
            // Typing sends one event per character, so a refused character can raise more than one
            // refusal.
            typeText(target, input);
        } else {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
        const QString text = box == C::Text7 ? f.form.Text7->toPlainText()
                                             : qobject_cast<QLineEdit*>(target)->text();
        QTEST(text, "kept");
        QFETCH(QString, refused);
        if (refused.isEmpty()) {
            QCOMPARE(refusals.count(), 0);
        } else {
            // Only the first refusal is compared, since typing the quotes refuses each of the two.
            QVERIFY(refusals.count() >= 1);
            QCOMPARE(refusals.first().at(1).toString(), TextGuard::refusalText(refused));
        }
    }

    // What the accent keys leave in the box, with the real injection.
    void accentKeysInTheBox_data()
    {
        QTest::addColumn<Control>("box");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("result");
        // Function keys send no text, and only letters carry text. Shift is a separate key with
        // the modifier set, as a keyboard sends it.
        const Key f2{Qt::Key_F2, {}}, f3{Qt::Key_F3, {}}, f6{Qt::Key_F6, {}}, f7{Qt::Key_F7, {}};
        const Key a{Qt::Key_A, "a"}, capitalA{Qt::Key_A, "A", Qt::ShiftModifier};
        const Key shift{Qt::Key_Shift, {}, Qt::ShiftModifier};
        // The pair F2 then a gives á.
        QTest::newRow("F2 a") << C::Text1 << QList<Key>{f2, a} << QString::fromUtf8("\u00e1");
        // With Shift held from the start, F2 and A give Á.
        QTest::newRow("Shift held: F2, A")
            << C::Text2 << QList<Key>{shift, {Qt::Key_F2, {}, Qt::ShiftModifier}, capitalA}
            << QString::fromUtf8("\u00c1");
        // Pressing Shift between F2 and the letter breaks the pair, so a plain "A" is typed.
        QTest::newRow("F2, then Shift, then A")
            << C::Text1 << QList<Key>{f2, shift, capitalA} << "A";
        // An "A" sent without Shift, as Caps Lock sends it, still gives the lowercase á; the
        // accent follows Shift and not the case of the text.
        QTest::newRow("Caps Lock: A without Shift")
            << C::Text1 << QList<Key>{f2, {Qt::Key_A, "A"}} << QString::fromUtf8("\u00e1");
        // F3 after F2 changes the accent, so F2 F3 a gives à.
        QTest::newRow("F2 F3 a") << C::Text1 << QList<Key>{f2, f3, a}
                                 << QString::fromUtf8("\u00e0");
        // A letter the key has no form for is typed unchanged, as are F7 e and F6 1.
        QTest::newRow("F7 e") << C::Text1 << QList<Key>{f7, {Qt::Key_E, "e"}} << "e";
        QTest::newRow("F6 1") << C::Text1 << QList<Key>{f6, {Qt::Key_1, "1"}} << "1";
        QTest::newRow("Shift: F6 !") << C::Text1
                                     << QList<Key>{shift,
                                                   {Qt::Key_F6, {}, Qt::ShiftModifier},
                                                   {Qt::Key_Exclam, "!", Qt::ShiftModifier}}
                                     << QString::fromUtf8("\u00a1");
        // F6 s gives ß, and with Shift held F6 S also gives ß.
        QTest::newRow("F6 s") << C::Text7 << QList<Key>{f6, {Qt::Key_S, "s"}}
                              << QString::fromUtf8("\u00df");
        QTest::newRow("Shift: F6 S") << C::Text7
                                     << QList<Key>{shift,
                                                   {Qt::Key_F6, {}, Qt::ShiftModifier},
                                                   {Qt::Key_S, "S", Qt::ShiftModifier}}
                                     << QString::fromUtf8("\u00df");
        // Only the first letter after F2 is accented; the repeated keys type plain "a".
        QTest::newRow("key repeat after F2")
            << C::Text1 << QList<Key>{f2, a, a, a} << QString::fromUtf8("\u00e1aa");
        QTest::newRow("in the phrases box")
            << C::Text7 << QList<Key>{{Qt::Key_X, "x"}, f2, {Qt::Key_E, "e"}}
            << QString::fromUtf8("x\u00e9");
        // A letter with no accent key before it is typed as it is.
        QTest::newRow("the first key of the run") << C::Text1 << QList<Key>{a} << "a";
    }

    void accentKeysInTheBox()
    {
        QFETCH(Control, box);
        QFETCH(QList<Key>, keys);
        TypingFixture f;
        QWidget* target = f.form.control(box);
        // The box is focused before the keys, because press sends to whatever has the focus.
        target->setFocus();
        press(keys);
        QTEST(textOf(target), "result");
    }

    // F2 in one box, A in another: the pair still counts, and the letter is
    // replaced where it was typed.
    void accentPairAcrossTwoBoxes()
    {
        TypingFixture f;
        f.form.Text1->setFocus();
        // F2 is pressed in Text1 and the letter in Text2. Text1 stays empty and the accented
        // letter appears in Text2.
        press({{Qt::Key_F2, {}}});
        f.form.Text2->setFocus();
        press({{Qt::Key_A, "a"}});
        QCOMPARE(f.form.Text1->text(), QString());
        QCOMPARE(f.form.Text2->text(), QString::fromUtf8("\u00e1"));
    }

    void accentReplacesASelection()
    {
        TypingFixture f;
        f.form.Text1->setText("xyz");
        f.form.Text1->setFocus();
        // The whole selection is replaced by the single accented letter.
        f.form.Text1->selectAll();
        press({{Qt::Key_F2, {}}, {Qt::Key_O, "o"}});
        QCOMPARE(f.form.Text1->text(), QString::fromUtf8("\u00f3"));
    }

    void accentKeysChangeNothingInALockedBox()
    {
        TypingFixture f;
        // An entry is appended straight to the list, so enter mode has something to show in the
        // locked box.
        f.state.mainList << WordEntry{5, "casa", {}, {}, {}, {}, {}, {}};
        // OK with every box empty adds nothing and returns to enter mode, where the boxes are
        // read-only.
        f.form.Command13->click(); // back to enter mode: the boxes are locked
        f.form.Text1->setFocus();
        press({{Qt::Key_F2, {}}, {Qt::Key_A, "a"}});
        QCOMPARE(f.form.Text1->text(), QStringLiteral("casa"));
    }
};

// This creates the application and runs the slots in order. The moc file must be included because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
