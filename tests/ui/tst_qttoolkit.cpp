/*
 * Tests drive QtToolkit's dialogs the way a user would. Each test first arms whenModal and then
 * makes a blocking toolkit call. Once that call's event loop shows a modal window, a polling timer
 * finds it, records or acts on it, and closes it so the call returns a result to compare. File
 * dialogs are worked through their child widgets named fileTypeCombo and fileNameEdit, and the
 * other windows through keys. Progress timing comes from a ManualTickers factory whose tickers the
 * test fires by hand. HelpViewer placement and lookup are called directly as static functions, and
 * no window is shown for them.
 */
#include "support/ManualTicker.h"
#include "ui/toolkit/HelpViewer.h"
#include "ui/toolkit/LanguagesDialog.h"
#include "ui/toolkit/QtToolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

using A = Dialogs::Answer;

namespace {

// Creates or truncates the file and writes a short non-empty body. It returns false if the open or
// the write fails, so callers can wrap it in QVERIFY. Only the file's existence matters to the
// lookup test.
bool writeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("<p>help</p>") > 0;
}

// Each entry pairs a caption with its pattern. The first test expects the dialog to show the
// second entry as "All Files (*)", not with the "(*.*)" written here.
const QList<Dialogs::FileFilter> wordFilters{
    {QStringLiteral("Data Files (*.dat)"), QStringLiteral("*.dat")},
    {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};

// Runs `act` on the modal window once it is up, the way a user would meet it.
// A check that fails inside `act` leaves the window open; it is closed then,
// so the failure is reported instead of the test waiting forever.
void whenModal(std::function<void(QWidget*)> act)
{
    // The timer has no parent and deletes itself once it meets a visible modal. It must be started
    // before the blocking call, because that call's nested event loop is what fires it. If no
    // modal ever appears, it keeps polling.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // A modal widget can exist before it is shown, so polling goes on until it is visible and
        // act only ever meets a window on screen.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The timer is stopped before act runs, because act may spin events itself (key clicks,
        // qWaitForWindowActive). A timeout during that would otherwise enter act again on the same
        // window.
        poll->stop();
        poll->deleteLater();
        // act may close the window. If that destroys it, the QPointer turns null, so the check
        // below does not touch a deleted widget.
        QPointer<QWidget> window = modal;
        act(modal);
        // A failing QVERIFY or QCOMPARE returns from act early and can leave the window up.
        // Rejecting it lets the toolkit call return so the failure gets reported. Only QDialog
        // subclasses are closed this way.
        if (QTest::currentTestFailed() && window && window->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
        }
    });
    poll->start();
}

// Chooses the filter at `filterIndex` (0-based) with the keyboard, as a user
// picks it from the list, then types `name` and presses Enter.
void typeFileName(QWidget* modal, int filterIndex, const QString& name)
{
    // Reached through QFileDialog child widgets, so the dialog must be Qt's own widget-based one
    // for the lookups below to succeed.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // Down is pressed only while the index is below filterIndex. For example, from index 0 to
    // filterIndex 1 it is pressed once. A target at or below the current index gets no key and
    // keeps the current filter.
    for (int i = types->currentIndex(); i < filterIndex; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    nameBox->setFocus();
    // Selecting all first makes the typed name replace any proposed name, such as "x.dat" in the
    // save tests, instead of being appended to it.
    nameBox->selectAll();
    QTest::keyClicks(nameBox, name);
    // Return accepts the dialog, which ends the blocking toolkit call with the chosen path.
    QTest::keyClick(nameBox, Qt::Key_Return);
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the row table for the slot of the
// same name, which then runs once per row.
class TestQtToolkit : public QObject {
    Q_OBJECT

private slots:
    // Proposes dir/last.dat with filter 0, records what the save dialog shows, and cancels it. The
    // name box must hold only the file name and the dialog must open in its folder.
    void dialogsShowTheWordFileFilterWithDataFilesSelected()
    {
        QTemporaryDir dir;
        QtToolkit toolkit;
        QStringList filters;
        QString selected, proposedName, proposedFolder;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            // The name box is found by the same object name that typeFileName uses.
            proposedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            proposedFolder = dialog->directory().absolutePath();
            // Rejecting the dialog makes chooseFileToSave return an empty optional, which is
            // checked just below.
            dialog->reject();
        });
        const auto chosen =
            toolkit.chooseFileToSave({wordFilters, 0, dir.filePath(QStringLiteral("last.dat"))});
        QVERIFY(!chosen); // cancelled
        QCOMPARE(filters, (QStringList{QStringLiteral("Data Files (*.dat)"),
                                       QStringLiteral("All Files (*)")}));
        QCOMPARE(selected, QStringLiteral("Data Files (*.dat)"));
        QCOMPARE(proposedName, QStringLiteral("last.dat"));
        // Both sides go through QDir::absolutePath so that the two paths are compared in the same
        // form.
        QCOMPARE(proposedFolder, QDir(dir.path()).absolutePath());
    }

    // A folder proposed alone opens with an empty name box.
    void dialogOpensInAFolderProposedAlone()
    {
        QTemporaryDir dir;
        QtToolkit toolkit;
        // Starting from "unset" makes the name check fail if the lambda never ran, because an
        // untouched empty string would otherwise pass.
        QString proposedName = QStringLiteral("unset"), proposedFolder;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            proposedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            proposedFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        // The proposal is the folder path with a trailing slash and no file name, so the name part
        // of the proposal is empty.
        QVERIFY(!toolkit.chooseFileToSave({wordFilters, 0, dir.path() + QLatin1Char('/')}));
        QCOMPARE(proposedName, QString());
        QCOMPARE(proposedFolder, QDir(dir.path()).absolutePath());
    }

    // A name typed without an ending gets the selected filter's, when it
    // names one alone.
    void saveDialogAddsTheFiltersEnding_data()
    {
        // Both filters here name a single ending, unlike the All Files entry of wordFilters.
        const QList<Dialogs::FileFilter> exportFilters{
            {QStringLiteral("KVTML Files (*.kvtml)"), QStringLiteral("*.kvtml")},
            {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("*.csv")}};
        QTest::addColumn<QList<Dialogs::FileFilter>>("filters");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension, Data Files") << wordFilters << 0 << "words"
                                                  << "words.dat";
        // A name that already has an ending keeps it, even one the selected filter does not match.
        QTest::newRow("own extension, Data Files") << wordFilters << 0 << "words.txt"
                                                   << "words.txt";
        // The All Files filter's pattern *.* names no single ending, so "words" comes back exactly
        // as typed.
        QTest::newRow("no extension, All Files") << wordFilters << 1 << "words"
                                                 << "words";
        QTest::newRow("no extension, KVTML Files") << exportFilters << 0 << "words"
                                                   << "words.kvtml";
        QTest::newRow("no extension, CSV Files") << exportFilters << 1 << "words"
                                                 << "words.csv";
    }

    // Each row selects its filter by keyboard and types its name into a dialog that was proposed
    // x.dat. For example, the CSV row presses Down once, types "words", and expects dir/words.csv.
    void saveDialogAddsTheFiltersEnding()
    {
        QFETCH(QList<Dialogs::FileFilter>, filters);
        QFETCH(int, filterIndex);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        QtToolkit toolkit;
        whenModal([&](QWidget* modal) { typeFileName(modal, filterIndex, typed); });
        const auto path =
            toolkit.chooseFileToSave({filters, 0, dir.filePath(QStringLiteral("x.dat"))});
        QVERIFY(path);
        QFETCH(QString, chosen);
        QCOMPARE(*path, dir.filePath(chosen));
    }

    void openDialogReturnsTheFullPath()
    {
        QTemporaryDir dir;
        // The file must exist for the open dialog to accept it. Creating it empty and closing it
        // is enough.
        QFile file(dir.filePath(QStringLiteral("spanish.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QtToolkit toolkit;
        whenModal([](QWidget* modal) { typeFileName(modal, 0, QStringLiteral("spanish.dat")); });
        const auto chosen =
            toolkit.chooseFileToOpen({wordFilters, 0, dir.filePath(QStringLiteral("other.dat"))});
        QVERIFY(chosen);
        // QFile::fileName holds the full path the file was created with, so this shows that the
        // toolkit returns a full path, not the typed name.
        QCOMPARE(*chosen, file.fileName());
    }

    // Each row gives the button set, the default button, the key pressed, the captions the box
    // must show, and the expected answer. An ampersand in a caption marks its mnemonic letter.
    void messageBoxes_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("answer");
        // Enum values travel through the table as int and are cast back in messageBoxes.
        const auto yesNo = int(Dialogs::Buttons::YesNo);
        QTest::newRow("Enter takes the default No") << yesNo << int(A::No) << int(Qt::Key_Return)
                                                    << QStringList{"&Yes", "&No"} << int(A::No);
        QTest::newRow("Enter takes the default Yes") << yesNo << int(A::Yes) << int(Qt::Key_Return)
                                                     << QStringList{"&Yes", "&No"} << int(A::Yes);
        // Escape on a question answers No even though the default here is Yes.
        QTest::newRow("Esc on a question is No") << yesNo << int(A::Yes) << int(Qt::Key_Escape)
                                                 << QStringList{"&Yes", "&No"} << int(A::No);
        QTest::newRow("Esc on Retry/Cancel is Cancel")
            << int(Dialogs::Buttons::RetryCancel) << int(A::Retry) << int(Qt::Key_Escape)
            << QStringList{"Retry", "Cancel"} << int(A::Cancel);
        QTest::newRow("Enter on Yes/No/Cancel takes Yes")
            << int(Dialogs::Buttons::YesNoCancel) << int(A::Yes) << int(Qt::Key_Return)
            << QStringList{"&Yes", "&No", "Cancel"} << int(A::Yes);
        // With OK as the only button, Escape also answers OK.
        QTest::newRow("Esc on OK is OK") << int(Dialogs::Buttons::Ok) << int(A::Ok)
                                         << int(Qt::Key_Escape) << QStringList{"OK"} << int(A::Ok);
    }

    void messageBoxes()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, key);
        QtToolkit toolkit;
        QString title, text;
        QStringList shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            // The key goes to the box itself, so the box maps Enter to its default button and
            // Escape to its escape button, as it would for a user.
            QTest::keyClick(box, Qt::Key(key));
        });
        const Dialogs::Message message{QStringLiteral("That path doesn't exist."),
                                       QStringLiteral("Disk Error"), Dialogs::Icon::Exclamation,
                                       Dialogs::Buttons(buttons), Dialogs::Answer(defaultButton)};
        const A answer = toolkit.showMessage(message);
        QCOMPARE(title, QStringLiteral("Disk Error"));
        QCOMPARE(text, QStringLiteral("That path doesn't exist."));
        // The toolkit's Exclamation icon is expected to appear as QMessageBox::Warning.
        QCOMPARE(icon, QMessageBox::Warning);
        QFETCH(QStringList, captions);
        // Sorting both lists makes the check ignore the order in which the box lays out its
        // buttons, which depends on the platform style.
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
        QTEST(int(answer), "answer");
    }

    // File > Languages…: Alt and the underlined letter reach a box, a
    // language is typed by any of its names (the list below the box offers
    // them as the user types) or by its locale, and Enter is OK. Boxes left
    // alone keep their languages exactly, also those Qt does not know.
    void languagesDialogByKeyboard_data()
    {
        // row picks the box: 0 is the foreign word and 1 to 5 are the translations. letter is the
        // key pressed with Alt to reach that box. typed replaces the box's text, and name and
        // locale are what that box's language must become.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locale");
        QTest::newRow("a language by its own name") << 1 << int(Qt::Key_1) << "deutsch"
                                                    << "German"
                                                    << "de";
        QTest::newRow("by its English name") << 0 << int(Qt::Key_F) << "RUSSIAN"
                                             << "Russian"
                                             << "ru";
        QTest::newRow("by the name the list shows")
            << 2 << int(Qt::Key_2) << QString::fromUtf8("Greek (Ελληνικά)") << "Greek"
            << "el";
        QTest::newRow("by a locale") << 5 << int(Qt::Key_5) << "pt_BR"
                                     << "Portuguese"
                                     << "pt_BR";
        // A language of two scripts is offered in each; named alone it is
        // in its usual script.
        QTest::newRow("Serbian in Latin letters, as the list offers it")
            << 4 << int(Qt::Key_4) << "Serbian (Latin, srpski)"
            << "Serbian"
            << "sr-Latn";
        QTest::newRow("by its English name and script") << 4 << int(Qt::Key_4) << "serbian (latin)"
                                                        << "Serbian"
                                                        << "sr-Latn";
        QTest::newRow("by its own name in one script")
            << 4 << int(Qt::Key_4) << QString::fromUtf8("српски") << "Serbian"
            << "sr-Cyrl";
        QTest::newRow("Serbian alone") << 4 << int(Qt::Key_4) << "Serbian"
                                       << "Serbian"
                                       << "sr";
        QTest::newRow("by a locale naming the script") << 4 << int(Qt::Key_4) << "sr@latin"
                                                       << "Serbian"
                                                       << "sr@latin";
        // The surrounding spaces are dropped from the name. An unknown name is kept, with an empty
        // locale.
        QTest::newRow("a name Qt does not know") << 3 << int(Qt::Key_3) << " Klingon "
                                                 << "Klingon"
                                                 << "";
        // Clearing the box and typing nothing leaves that language with an empty name and an empty
        // locale.
        QTest::newRow("emptied: not known") << 0 << int(Qt::Key_F) << ""
                                            << ""
                                            << "";
    }
    void languagesDialogByKeyboard()
    {
        QFETCH(int, row);
        QFETCH(int, letter);
        QFETCH(QString, typed);
        // The starting languages cover the harder cases: a name with its own locale, a locale with
        // no name, a known language, and three empty boxes.
        ListLanguages current;
        current.foreign = {QStringLiteral("Original"), QStringLiteral("ca")};
        current.translations[0] = {QString(), QStringLiteral("tlh")};
        current.translations[1] = {QStringLiteral("English"), QStringLiteral("en")};
        QtToolkit toolkit;
        QStringList shown;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<LanguagesDialog*>(modal);
            QVERIFY(dialog);
            // The dialog is made active and the test waits for it, because Alt shortcuts and focus
            // only act in the active window.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Languages"));
            for (int i = 0; i < LanguagesDialog::rows; ++i)
                shown << dialog->box(i)->currentText();
            // Focus starts in the first box, so the Alt press is sent from there.
            QCOMPARE(QApplication::focusWidget(), dialog->box(0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), dialog->box(row));
            // Ctrl+A and then Delete clear the box's text before the new text is typed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            // As typed, letters outside ASCII too.
            for (const QChar c : typed)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                    QString(c), Qt::NoModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Blocks until the dialog closes, returning the edited languages on OK and an empty
        // optional on cancel.
        const std::optional<ListLanguages> chosen = toolkit.chooseLanguages(current);
        // The nameless translation shows its locale, and "Original" shows as given rather than as
        // a name from the list.
        QCOMPARE(shown, (QStringList{"Original", "tlh", "English", "", "", ""}));
        QVERIFY(chosen);
        ListLanguages expected = current;
        // Only the box that was typed into changes in the expected value. Every other language
        // must come back exactly as given, including the nameless "tlh".
        Language& changed = row == 0 ? expected.foreign : expected.translations[size_t(row - 1)];
        QFETCH(QString, name);
        QFETCH(QString, locale);
        changed = {name, locale};
        QCOMPARE(*chosen, expected);
    }

    // Typing into the first box and then pressing Escape must discard the edit and return nullopt.
    // The test also records each label that has a buddy, as "text>buddy object name", which fixes
    // the shortcut letters and the box each one reaches.
    void languagesDialogCancels()
    {
        ListLanguages current;
        current.foreign = {QStringLiteral("Russian"), QStringLiteral("ru")};
        QtToolkit toolkit;
        QStringList buddies;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<LanguagesDialog*>(modal);
            QVERIFY(dialog);
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            // A known language shows its English name followed by its own name in parentheses.
            QCOMPARE(dialog->box(0)->currentText(), QString::fromUtf8("Russian (русский)"));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->buddy())
                    buddies << label->text() + QLatin1Char('>') + label->buddy()->objectName();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(toolkit.chooseLanguages(current), std::nullopt);
        QCOMPARE(buddies, (QStringList{"&Foreign word:>ForeignLanguage",
                                       "Translation &1:>Translation1Language",
                                       "Translation &2:>Translation2Language",
                                       "Translation &3:>Translation3Language",
                                       "Translation &4:>Translation4Language",
                                       "Translation &5:>Translation5Language"}));
    }

    // Work runs away from the window's thread. Work that is done before the
    // delay shows nothing; lasting work shows a dialog with a Cancel button
    // (Esc too), which returns at once and leaves the work to end unseen.
    void lastingWorkShowsProgressAndCancels_data()
    {
        // how picks the way the progress dialog ends, and completed is the value runCancellable
        // must return.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("completed");
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Esc") << "escape" << false;
        QTest::newRow("the work ends") << "end" << true;
    }
    void lastingWorkShowsProgressAndCancels()
    {
        // The toolkit takes its delay timers from this factory, so the test decides when the
        // progress delay has passed instead of waiting in real time.
        ManualTickers tickers;
        QtToolkit toolkit;
        toolkit.setTickers(tickers.factory());

        auto quick = std::make_shared<std::atomic<bool>>(false);
        // Quick work must have finished and the call must return true, with exactly one ticker
        // made.
        QVERIFY(toolkit.runCancellable({"Import", "Reading"}, [quick] { *quick = true; }));
        QVERIFY(*quick);
        QCOMPARE(tickers.made().size(), 1);
        QCOMPARE(tickers.made().first(), nullptr); // gone with its work, never shown

        QFETCH(QString, how);
        // The semaphore starts at 0, so the work blocks in acquire until the test releases it. The
        // work holds shared pointers to it and to the flag, so both stay alive for as long as the
        // work uses them.
        auto release = std::make_shared<QSemaphore>(0);
        auto finished = std::make_shared<std::atomic<bool>>(false);
        // A zero-delay single shot runs only once runCancellable's event loop is spinning, after
        // its ticker has been made. It checks the ticker's interval and fires it by hand, which
        // brings up the progress dialog that whenModal then meets.
        QTimer::singleShot(0, [&tickers] {
            QCOMPARE(tickers.made().last()->interval(), QtToolkit::progressDelayMs);
            tickers.made().last()->tick();
        });
        QString title, text, button;
        whenModal([&](QWidget* modal) {
            auto* progress = qobject_cast<QProgressDialog*>(modal);
            QVERIFY(progress);
            title = progress->windowTitle();
            text = progress->labelText();
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            button = cancel->text();
            if (how == "cancel")
                cancel->click();
            else if (how == "escape")
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                release->release();
        });
        const bool completed = toolkit.runCancellable(
            {"Import", QString::fromUtf8("Reading \"big.kvtml\"…")}, [release, finished] {
                release->acquire();
                *finished = true;
            });
        QTEST(completed, "completed");
        QCOMPARE(*finished, completed); // a Cancel returns while the work still runs
        QCOMPARE(title, QStringLiteral("Import"));
        QCOMPARE(text, QString::fromUtf8("Reading \"big.kvtml\"…"));
        QCOMPARE(button, QStringLiteral("Cancel"));
        // After a cancel, the work is still blocked in acquire. Releasing it here, and then
        // waiting for the global pool, lets it end before the test checks the flag and returns.
        if (!completed)
            release->release();
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(*finished);
    }

    // Busy work nests; a message box inside it shows the normal pointer, and
    // the busy one comes back after it.
    void busyPointerNestsAndGivesWayToDialogs()
    {
        QtToolkit toolkit;
        // No override cursor may be set before the test starts, otherwise the final check could
        // not tell whether the busy cursor was removed.
        QVERIFY(!QApplication::overrideCursor());
        toolkit.beginBusy();
        toolkit.beginBusy();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Two begins and one end still leave the wait cursor, so each begin needs its own end.
        toolkit.endBusy();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Starting from WaitCursor makes the check fail if the lambda never runs.
        Qt::CursorShape duringBox = Qt::WaitCursor;
        whenModal([&](QWidget* modal) {
            // No override cursor means the normal arrow pointer.
            duringBox = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                       : Qt::ArrowCursor;
            QTest::keyClick(modal, Qt::Key_Return);
        });
        toolkit.showMessage({QStringLiteral("Disk is full. Continue?"),
                             QStringLiteral("Disk Error"), Dialogs::Icon::Exclamation,
                             Dialogs::Buttons::Ok, A::Ok});
        QCOMPARE(duringBox, Qt::ArrowCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        toolkit.endBusy();
        QVERIFY(!QApplication::overrideCursor());
    }

    // The help window opens beside the main window, never off the screen
    // and never over it while there is room elsewhere.
    void helpWindowPlacement_data()
    {
        // screen is the area to stay within, beside is the main window, outer is the help window's
        // full size, and placed is the expected frame. For example, in the first row 0 + 641 = 641
        // and 641 + 730 fits within 1920. In the left-only row 1200 + 641 + 730 exceeds 1920, so x
        // = 1200 − 730 = 470.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("beside");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("placed");
        const QRect wide(0, 0, 1920, 1080);
        const QRect square(0, 0, 1280, 1024);
        QTest::newRow("room on the right")
            << wide << QRect(0, 0, 641, 513) << QSize(730, 670) << QRect(641, 0, 730, 670);
        QTest::newRow("room on the left only")
            << wide << QRect(1200, 100, 641, 513) << QSize(730, 670) << QRect(470, 100, 730, 670);
        // Low on the screen: raised until the bottom fits.
        QTest::newRow("main window low on the screen")
            << square << QRect(0, 399, 641, 513) << QSize(630, 640) << QRect(641, 384, 630, 640);
        // 1280 − 641 leaves 639 on the right and nothing on the left, so the width is cut to 639.
        QTest::newRow("narrowed to the room on the right")
            << square << QRect(0, 0, 641, 513) << QSize(730, 670) << QRect(641, 0, 639, 670);
        // The right side has 1280 − 941 = 339 and the left has 300, so the window goes right,
        // pushed back onto the screen at 1280 − 730 = 550.
        QTest::newRow("no room beside: the larger side, on the screen")
            << square << QRect(300, 0, 641, 513) << QSize(730, 670) << QRect(550, 0, 730, 670);
        QTest::newRow("narrowed to the room on the left")
            << square << QRect(600, 0, 641, 513) << QSize(730, 670) << QRect(0, 0, 600, 670);
        QTest::newRow("no room beside, more on the left")
            << square << QRect(400, 0, 641, 513) << QSize(900, 670) << QRect(0, 0, 900, 670);
        QTest::newRow("larger than the screen: cut to it")
            << QRect(0, 30, 800, 570) << QRect(0, 30, 641, 513) << QSize(900, 700)
            << QRect(0, 30, 800, 570);
        // Placement works in the screen's own coordinates, so x = 1920 + 641 = 2561.
        QTest::newRow("a screen that does not start at 0")
            << QRect(1920, 24, 1280, 1000) << QRect(1920, 24, 641, 513) << QSize(600, 640)
            << QRect(2561, 24, 600, 640);
    }

    void helpWindowPlacement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, beside);
        QFETCH(QSize, outer);
        const QRect placed = HelpViewer::placeBeside(screen, beside, outer);
        QTEST(placed, "placed");
        // Every row must also lie inside the screen, whatever its exact frame.
        QVERIFY(screen.contains(placed));
    }

    // The help document is found beside the program first, then in the
    // data folders; the built-in copy only when no folder has it.
    void helpFileIsLookedForInTheFolders()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // The data folders are pointed at the temporary folder and at a folder inside it that does
        // not exist, so copies installed on the machine cannot be found. Qt's standard paths read
        // these variables on Linux.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path() + QStringLiteral("/none")));
        const QString name = QStringLiteral("Lexiprobe-locate-test.HLP");
        // When no folder has the file, locate returns the built-in resource path.
        QCOMPARE(HelpViewer::locate(name), QStringLiteral(":/help/") + name);

        // The copy goes in a lexiprobe folder under the data home, which is where locate is
        // expected to look.
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("lexiprobe")));
        const QString installed = data.path() + QStringLiteral("/lexiprobe/") + name;
        QVERIFY(writeFile(installed));
        QCOMPARE(HelpViewer::locate(name), installed);

        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        QVERIFY(writeFile(beside));
        const QString found = HelpViewer::locate(name);
        // The file is removed before the comparison, because a failing QCOMPARE returns at once
        // and would otherwise leave the file beside the program.
        QFile::remove(beside);
        QCOMPARE(found, beside);
    }
};

// QTEST_MAIN creates the application object for the test run. The moc include supplies the
// meta-object code for TestQtToolkit, which is declared in this source file.
QTEST_MAIN(TestQtToolkit)
#include "tst_qttoolkit.moc"
