/*
 * Drives the main window through the file features: opening a word file named at start-up, Load's
 * Disk Error boxes, the per-file language memory kept in the program settings, the priorities
 * dialog (Form5) that writes the words of one priority to a file of their own, and the statistics
 * window (Form4). Each test builds a Fixture on MainWindowFixture, whose recording dialogs answer
 * from queues the test fills in advance (answers, chosenFiles, chosenLanguages) and log what was
 * shown and asked. Those queues must be filled before the click that consumes them. Blocks that
 * destroy one fixture and build another stand for two runs of the program, sharing only the
 * settings store.
 */
#include "TestData.h"
#include "model/AppState.h"
#include "support/LoadFailures.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingUi.h"
#include "support/WordLists.h"
#include "ui/files/FileController.h"
#include "ui/files/Form4.h"
#include "ui/files/Form5.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/SettingsLanguageMemory.h"
#include "wordfile/WordFile.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using A = Dialogs::Answer;

namespace {

// Asked after a priority's words were written, on whether to drop them from the present list;
// savingOnePriority expects it once, with No as its default button.
const QString removeQuestion =
    QStringLiteral("Do you want to delete this Priority in the present File?");

// Idle mode over an empty list: of the ten buttons checked, only Command1, Command4 and Command8
// are enabled, every other one is wrapped in off().
const ShownButtons idleWithoutWords{
    C::Command1,      off(C::Command3), C::Command4,      off(C::Command5),  off(C::Command6),
    off(C::Command7), C::Command8,      off(C::Command9), off(C::Command10), off(C::Command26)};

// Adds a temporary folder for copies and targets, removed with the fixture, and a FileController
// bound to the base fixture's window.
struct Fixture : MainWindowFixture {
    QTemporaryDir dir;
    // Declared after dir and built from the base's window, so the base must already be
    // constructed, which C++ guarantees for a base class.
    FileController files{window};

    void setWords(const QList<qint16>& priorities)
    {
        // Each entry's foreign word is numbered by its position after the entries already there:
        // {5, 3, 1, 3} gives w1 to w4, so the priority 3 words are w2 and w4, as savingOnePriority
        // checks.
        for (qint16 p : priorities)
            state.mainList << wordEntry(p, QStringLiteral("w%1").arg(state.mainList.size() + 1));
    }
    // Works on a copy inside dir, so a test may overwrite or delete it without touching the test
    // data.
    QString copyOf(const QString& fixture) { return copyFixture(fixture, dir.path()); }
    QStringList foreignWords() const { return ::foreignWords(state.mainList); }

    // The start-up, with `path` named on the command line, up to the moment
    // the notice's 3000 ms are over.
    void startWithFile(const QString& path)
    {
        // The path is handed over before startUp, so it waits for the notice to end instead of
        // being read at once.
        files.openWhenStarted(main, path);
        main.startUp();
        // Running queued events here proves the file is not read merely because the event loop
        // turned.
        QCoreApplication::processEvents();
        QCOMPARE(state.wordCount(), 0); // nothing is read while the notice shows
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!form.isVisible());
        // The fixture gives the notice a ManualTicker, so tick() ends its time at once; the cast
        // holds only for that fixture.
        static_cast<ManualTicker*>(main.startupNotice()->Timer1)->tick();
        QVERIFY(form.isVisible());
    }
    // In list order, for comparing with the priorities given to setWords.
    QList<qint16> priorities() const { return ::priorities(state.mainList); }
};

// Only the foreign language and the first translation are set; the other translation slots stay
// default, so equality compares them too.
ListLanguages languagesOf(const QString& foreign, const QString& locale)
{
    ListLanguages languages;
    languages.foreign = {foreign, locale};
    languages.translations[0] = {QStringLiteral("English"), QStringLiteral("en")};
    return languages;
}

} // namespace

class TestFileWindows : public QObject {
    Q_OBJECT

private slots:
    void fileNamedAtStartOpensAfterTheNotice()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString path = f.copyOf("three.dat");
        f.startWithFile(path);
        // QTRY retries until the open that follows the tick has run through the event loop.
        QTRY_COMPARE(f.form.windowTitle(), QStringLiteral("Lexiprobe 2.3: three.dat"));
        // The third word carries accented letters, so a wrong decoding of the file would show
        // here.
        QCOMPARE(f.foreignWords(), (QStringList{"casa", "perro", "\u00e9t\u00e9"}));
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.state.browsePos, 1);
        QCOMPARE(f.modes.current(), Mode::Idle);
        // With words loaded every checked button is enabled except Command5, which stays off
        // because the list is saved.
        QCOMPARE(shownButtons(f.form),
                 (ShownButtons{C::Command1, C::Command3, C::Command4, off(C::Command5), C::Command6,
                               C::Command7, C::Command8, C::Command9, C::Command10, C::Command26}));
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(f.dialogs.fileRequests.isEmpty());
        // Zero means every busy pointer raised during the open was taken down again.
        QCOMPARE(f.dialogs.busyDepth, 0);

        // Load then proposes that file, as after a Load of it.
        f.dialogs.answers = {A::No};            // no merge
        // Answering No to merging, then cancelling the file dialog, must leave the three loaded
        // words; the word count below shows it.
        f.dialogs.chosenFiles = {std::nullopt}; // cancelled
        f.form.Command4->click();
        // The file dialog opened by Load is pre-filled with the file opened at start-up.
        QCOMPARE(f.dialogs.fileRequests.first().dialog.fileName, path);
        QCOMPARE(f.state.wordCount(), 3);
    }

    // Every failure reaches the Disk Error box that Load shows for the same
    // file, over an empty list tied to no file.
    void fileNamedAtStartFailsAsLoadFails_data()
    {
        // This adds the file and message columns and the rows shared with Load's tests; the two
        // rows below need those columns to exist.
        addLoadFailureRows();
        QTest::newRow("a pipe") << "pipe"
                                << "That is not a file Lexiprobe can use: only ordinary files "
                                   "are read and written, no pipes, devices or other special "
                                   "files.";
        QTest::newRow("a folder") << "folder"
                                  << "Can't open your file for that type of access.";
    }

    void fileNamedAtStartFailsAsLoadFails()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, file);
        QFETCH(QString, message);
        Fixture f;
        // Each row's file is made by kind: a folder, a named pipe with mode 0600, gone.dat left
        // missing so the path does not exist, anything else copied from the test data.
        QString path = f.dir.filePath(file);
        if (file == "folder")
            QVERIFY(QDir(f.dir.path()).mkdir(file));
        else if (file == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (file != "gone.dat")
            path = f.copyOf(file);
        // The Ok closes the Disk Error box.
        f.dialogs.answers = {A::Ok};
        f.startWithFile(path);
        // The box only appears once the open after the tick has run, hence the retry.
        QTRY_COMPARE(f.dialogs.shown.size(), 1);

        const Dialogs::Message shown = f.dialogs.messages().first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, QStringLiteral("Disk Error"));
        QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
        QCOMPARE(shown.buttons, Dialogs::Buttons::Ok);
        // Depth 1 when the box was shown means it appeared while the busy pointer was up; depth 0
        // afterwards means it was taken down.
        QCOMPARE(f.dialogs.shown.first().busyDepth, 1); // over the busy pointer, as in Load
        QCOMPARE(f.dialogs.busyDepth, 0);
        QCOMPARE(f.state.wordCount(), 0);
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
        // With no file, the title keeps its prefix and ends after the colon and space.
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Lexiprobe 2.3: "));
        QCOMPARE(f.modes.current(), Mode::Idle);
        QCOMPARE(shownButtons(f.form), idleWithoutWords);

        // Load of the same file shows the same box.
        Fixture load;
        load.dialogs.chosenFiles = {path};
        load.dialogs.answers = {A::Ok};
        load.form.Command4->click();
        QCOMPARE(load.dialogs.messages().size(), 1);
        const Dialogs::Message loaded = load.dialogs.messages().first();
        QCOMPARE(shown.text, loaded.text);
        QCOMPARE(shown.title, loaded.title);
        QCOMPARE(shown.icon, loaded.icon);
        QCOMPARE(shown.buttons, loaded.buttons);
        QCOMPARE(shown.defaultButton, loaded.defaultButton);
        QCOMPARE(load.form.windowTitle(), f.form.windowTitle());
    }

    // Languages chosen for a word file are kept in the settings, not in the
    // file, and come back with the file in the next run however it is
    // opened: Load, Open Recent, the command line. Save As keeps them for
    // both files. Choosing them changes neither the file nor whether the
    // list is saved.
    void languagesComeBackWithTheFile()
    {
        REQUIRE_TEST_DATA();
        // Cleared so no languages remembered by an earlier run or test leak in.
        programSettings()->clear();
        const ListLanguages greek = languagesOf(QStringLiteral("Greek"), QStringLiteral("el"));
        QTemporaryDir folder;
        const QString path = copyFixture(QStringLiteral("three.dat"), folder.path());
        // Kept to prove that choosing languages writes nothing into the word file.
        const QByteArray bytes = readBytes(path);
        const QString copy = folder.filePath(QStringLiteral("copy.dat"));
        {
            // The fixture dies at the end of this block, like the end of a run; the fixtures after
            // it see only what the settings hold.
            Fixture f;
            f.passStartUp();
            f.dialogs.chosenFiles = {path};
            f.form.Command4->click(); // Load
            f.dialogs.chosenLanguages = {greek};
            f.form.Languages->trigger();
            // The dialog was offered empty languages, since the file had none remembered.
            QCOMPARE(f.dialogs.languageRequests, QList<ListLanguages>{ListLanguages()});
            QCOMPARE(f.state.languages, greek);
            QCOMPARE(f.state.isSaved, true);
            QCOMPARE(readBytes(path), bytes);

            f.dialogs.chosenFiles = {copy};
            f.form.Command6->click(); // Save As
            QCOMPARE(f.state.filePath, copy);
        }
        // Each call is a fresh run: a new fixture, opened by the given means, returning the
        // languages the list ended up with.
        const auto opened = [](const std::function<void(Fixture&)>& open) {
            Fixture f;
            f.passStartUp();
            open(f);
            return f.state.languages;
        };
        QCOMPARE(opened([&](Fixture& f) {
                     f.dialogs.chosenFiles = {path};
                     f.form.Command4->click();
                 }),
                 greek);
        // copy.dat got its languages only through the Save As above.
        QCOMPARE(opened([&](Fixture& f) { f.files.openRecent(copy); }), greek);
        {
            Fixture f;
            f.startWithFile(path);
            // The open waits for the notice, so the retry waits for filePath before the languages
            // are checked.
            QTRY_COMPARE(f.state.filePath, path);
            QCOMPARE(f.state.languages, greek);
        }
        // A file never given languages has none; New forgets the list's.
        const QString two = copyFixture(QStringLiteral("two.dat"), folder.path());
        QCOMPARE(opened([&](Fixture& f) { f.files.openRecent(two); }), ListLanguages());
        QCOMPARE(opened([&](Fixture& f) {
                     f.files.openRecent(path);
                     f.form.New->trigger();
                 }),
                 ListLanguages());
    }

    // The settings keep the languages of the most recent files only, under
    // "ListLanguages", as names and locales a reader can read.
    void languagesOfTheMostRecentFilesAreKept()
    {
        programSettings()->clear();
        SettingsLanguageMemory memory;
        const auto pathOf = [](int i) { return QStringLiteral("/lists/%1.dat").arg(i); };
        // Runs keptFiles + 1 times, one more than is kept, so pathOf(0), remembered first, is the
        // one dropped.
        for (int i = 0; i <= SettingsLanguageMemory::keptFiles; ++i)
            memory.remember(pathOf(i), languagesOf(QStringLiteral("Russian"), QStringLiteral("ru")));
        QVERIFY(!memory.recall(pathOf(0)).known()); // the oldest is forgotten
        for (int i = 1; i <= SettingsLanguageMemory::keptFiles; ++i)
            QCOMPARE(memory.recall(pathOf(i)),
                     languagesOf(QStringLiteral("Russian"), QStringLiteral("ru")));
        // Read again, a file is the most recent and outlives the others.
        memory.remember(pathOf(1), languagesOf(QStringLiteral("Russian"), QStringLiteral("ru")));
        // pathOf(1) was just refreshed, so remembering 1000 drops the next oldest, pathOf(2); an
        // empty locale still counts as known languages.
        memory.remember(pathOf(1000), languagesOf(QStringLiteral("Greek"), QString()));
        QVERIFY(memory.recall(pathOf(1)).known());
        QVERIFY(!memory.recall(pathOf(2)).known());
        QCOMPARE(memory.recall(pathOf(1000)),
                 languagesOf(QStringLiteral("Greek"), QString()));
        // No languages: the file's are forgotten.
        memory.remember(pathOf(1000), {});
        QVERIFY(!memory.recall(pathOf(1000)).known());

        const std::unique_ptr<QSettings> settings = programSettings();
        // Worked: after the loop paths 1 to keptFiles are kept; refreshing 1 keeps that count;
        // 1000 replaces 2; forgetting 1000 leaves keptFiles - 1 entries.
        QCOMPARE(settings->value(QStringLiteral("ListLanguages/size")).toInt(),
                 SettingsLanguageMemory::keptFiles - 1);
        // Entry 1 of the settings array (QSettings arrays count from 1) holds pathOf(1), the most
        // recent once 1000 is forgotten.
        QCOMPARE(settings->value(QStringLiteral("ListLanguages/1/path")).toString(), pathOf(1));
        QCOMPARE(settings->value(QStringLiteral("ListLanguages/1/foreign")).toStringList(),
                 (QStringList{QStringLiteral("Russian"), QStringLiteral("ru")}));
        // languagesOf leaves this translation unset, and an unset slot leaves no key behind.
        QVERIFY(!settings->contains(QStringLiteral("ListLanguages/1/translation2")));

        // A name that is no UTF-8 cannot be kept as it is: not kept at all.
        const QString latin1 = QStringLiteral("/lists/caf") + QChar(0xDCE9) + QStringLiteral(".dat");
        memory.remember(latin1, languagesOf(QStringLiteral("French"), QStringLiteral("fr")));
        QVERIFY(!memory.recall(latin1).known());
    }

    void prioritiesDialogOffersThePrioritiesThatHaveWords()
    {
        Fixture f;
        // Priorities 2 and 5 have words, so only options 2 and 5 are enabled; the dialog starts on
        // 2, the lower of them.
        f.setWords({5, 2, 5});
        Form5* dialog = f.files.openPrioritiesDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Priorities"));
        QCOMPARE(dialog->Frame3->title(), QStringLiteral("Priority to Save"));
        const QList<bool> enabled{
            dialog->Frame3->option(1)->isEnabled(), dialog->Frame3->option(2)->isEnabled(),
            dialog->Frame3->option(3)->isEnabled(), dialog->Frame3->option(4)->isEnabled(),
            dialog->Frame3->option(5)->isEnabled()};
        QCOMPARE(enabled, (QList<bool>{false, true, false, false, true}));
        QCOMPARE(dialog->Frame3->selectedPriority(), 2);
        QCOMPARE(dialog->Frame3->option(3)->text(), QStringLiteral("Priority 3"));
        // Command22 closes the dialog without asking for a file or touching the list.
        dialog->Command22->click(); // Cancel changes nothing
        QCOMPARE(f.priorities(), (QList<qint16>{5, 2, 5}));
        QVERIFY(f.dialogs.fileRequests.isEmpty());
    }

    void noPriorityInRangeSelectsNone()
    {
        Fixture f;
        // Neither 7 nor 0 lies in 1 to 5, so no option has words and the selection is 0.
        f.setWords({7, 0});
        Form5* dialog = f.files.openPrioritiesDialog();
        QCOMPARE(dialog->Frame3->selectedPriority(), 0);
        dialog->close();
    }

    void savingOnePriority_data()
    {
        // remove is the answer to removeQuestion; left and isSaved are the list's priorities and
        // saved flag afterwards.
        QTest::addColumn<A>("remove");
        QTest::addColumn<QList<qint16>>("left");
        QTest::addColumn<bool>("isSaved");
        // Yes drops both priority 3 words, leaving {5, 1} and an unsaved list; No leaves all four
        // words and the list still saved.
        QTest::newRow("Yes removes them") << A::Yes << QList<qint16>{5, 1} << false;
        QTest::newRow("No keeps them") << A::No << QList<qint16>{5, 3, 1, 3} << true;
    }

    void savingOnePriority()
    {
        QFETCH(A, remove);
        Fixture f;
        f.setWords({5, 3, 1, 3});
        // The list's own file is never written; saving a priority must leave the list tied to it.
        f.state.filePath = f.dir.filePath("open.dat");
        const QString target = f.dir.filePath("priority3.dat");
        f.dialogs.chosenFiles = {target};
        f.dialogs.answers = {remove};
        Form5* dialog = f.files.openPrioritiesDialog();
        dialog->Frame3->selectPriority(3);
        // Command29 takes target from the file dialog, writes it, then asks removeQuestion.
        dialog->Command29->click();

        QCOMPARE(f.dialogs.messageTexts(), QStringList{removeQuestion});
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::No);
        QList<WordEntry> written;
        // The target holds only the priority 3 words, w2 then w4, in list order.
        QVERIFY(readWordFile(target, written).ok());
        QCOMPARE(written.size(), 2);
        QCOMPARE(entryAt(written, 1).foreign, QStringLiteral("w2"));
        QCOMPARE(entryAt(written, 2).foreign, QStringLiteral("w4"));
        QTEST(f.priorities(), "left");
        QTEST(f.state.isSaved, "isSaved");
        QCOMPARE(f.state.browsePos, 1);
        QCOMPARE(f.state.filePath, f.dir.filePath("open.dat"));
        // Save (Command5) is enabled exactly when the list is unsaved.
        QCOMPARE(f.form.Command5->isEnabled(), !f.state.isSaved);
        // The dialog may close after the click returns, so its absence is retried.
        QTRY_VERIFY(!f.form.findChild<Form5*>());
    }

    void removingTheOnlyPriorityLeavesTheFileOpen()
    {
        Fixture f;
        // No priority is selected by the test: the dialog's own choice, 4, the only one with
        // words, is saved.
        f.setWords({4, 4});
        f.state.filePath = f.dir.filePath("open.dat");
        f.dialogs.chosenFiles = {f.dir.filePath("fours.dat")};
        f.dialogs.answers = {A::Yes};
        f.files.openPrioritiesDialog()->Command29->click();
        QCOMPARE(f.state.wordCount(), 0);
        // With no entry left, the browse position drops to 0.
        QCOMPARE(f.state.browsePos, 0); // no entry to show
        QCOMPARE(f.state.filePath, f.dir.filePath("open.dat"));
        // The emptied list is unsaved, so Save and Save As stay enabled while buttons that need a
        // word are off.
        QVERIFY(f.form.Command5->isEnabled());
        QVERIFY(f.form.Command6->isEnabled());
        QVERIFY(f.form.Command10->isEnabled());
        QVERIFY(f.form.Command26->isEnabled());
        QVERIFY(!f.form.Command7->isEnabled());
        QVERIFY(!f.form.Command3->isEnabled());
        QVERIFY(!f.form.Command9->isEnabled());
    }

    // Also when the open file is chosen under another name.
    void overwritingTheOpenFileMarksTheListUnsaved_data()
    {
        QTest::addColumn<QString>("chosenAs");
        QTest::newRow("its own name") << "same";
        QTest::newRow("a hard link to it") << "hard link";
        QTest::newRow("a symbolic link to it") << "symbolic link";
    }

    void overwritingTheOpenFileMarksTheListUnsaved()
    {
        QFETCH(QString, chosenAs);
        Fixture f;
        f.setWords({5, 3});
        f.state.filePath = f.dir.filePath("open.dat");
        // Any earlier contents; afterwards only the priority 3 line may remain.
        QVERIFY(writeBytes(f.state.filePath, "old"));
        QString chosen = f.state.filePath;
        if (chosenAs == "hard link") {
            chosen = f.dir.filePath("other-name.dat");
            // A hard link made with POSIX link() is a second name for the same file, so writing
            // either name rewrites the open file.
            QCOMPARE(::link(QFile::encodeName(f.state.filePath).constData(),
                            QFile::encodeName(chosen).constData()),
                     0);
        } else if (chosenAs == "symbolic link") {
            chosen = f.dir.filePath("link.dat");
            QVERIFY(QFile::link(f.state.filePath, chosen));
        }
        // Starting from saved makes the change to unsaved observable.
        f.state.isSaved = true;
        f.dialogs.chosenFiles = {chosen};
        f.dialogs.answers = {A::Yes, A::No}; // overwrite, keep the words
        Form5* dialog = f.files.openPrioritiesDialog();
        dialog->Frame3->selectPriority(3);
        dialog->Command29->click();
        QCOMPARE(f.dialogs.messageTexts().first(),
                 QStringLiteral("Do you really want to overwrite the file?"));
        // Read through the open file's own name: whichever name was chosen, the one record of w2,
        // priority 3, eight quoted fields ending in CRLF, is there.
        QCOMPARE(readBytes(f.state.filePath),
                 QByteArray("3,\"w2\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        // The file now lacks the priority 5 word: leaving must not lose it silently.
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.state.wordCount(), 2);
    }

    void failedPrioritySaveIsReported()
    {
        Fixture f;
        f.setWords({2});
        f.state.filePath = f.dir.filePath("open.dat");
        // The folder gone does not exist, so the write fails with the path message.
        f.dialogs.chosenFiles = {f.dir.filePath("gone/p.dat")};
        f.dialogs.answers = {A::Ok};
        // Switching modes refreshes the buttons, so Command5 reflects the saved flag before the
        // failure.
        f.modes.switchTo(Mode::Idle);
        QVERIFY(!f.form.Command5->isEnabled()); // saved
        f.files.openPrioritiesDialog()->Command29->click();
        QCOMPARE(f.dialogs.messageTexts(), QStringList{"That path doesn't exist."});
        // The list is now unsaved and tied to no file: Save must be offered.
        QCOMPARE(f.state.isSaved, false);
        QVERIFY(f.form.Command5->isEnabled());
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.wordCount(), 1);
    }

    void statistics_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QStringList>("lines");
        // Worked: {1, 5, 5, 3, 0, 9} gives a total of 6 while priorities 1 to 5 count only 4; 0
        // and 9 appear in the total alone.
        QTest::newRow("words of every kind")
            << QList<qint16>{1, 5, 5, 3, 0, 9}
            << "/home/ana/a/very/long/path/to/the/words/spanish.dat"
            << QStringList{"Total Number of Words: 6", "Words of Priority 1: 1",
                           "Words of Priority 2: 0",   "Words of Priority 3: 1",
                           "Words of Priority 4: 0",   "Words of Priority 5: 2"};
        QTest::newRow("open file without words")
            << QList<qint16>{} << "/w/empty.dat"
            << QStringList{"Total Number of Words: 0", "Words of Priority 1: 0",
                           "Words of Priority 2: 0",   "Words of Priority 3: 0",
                           "Words of Priority 4: 0",   "Words of Priority 5: 0"};
        // The largest list, 32767 words, gives the widest numbers, which the label check below
        // must still fit.
        QTest::newRow("a full list")
            << QList<qint16>(32767, 5) << "/w/full.dat"
            << QStringList{"Total Number of Words: 32767", "Words of Priority 1: 0",
                           "Words of Priority 2: 0",       "Words of Priority 3: 0",
                           "Words of Priority 4: 0",       "Words of Priority 5: 32767"};
        // A list never saved has an empty path, so the path box is empty.
        QTest::newRow("never saved")
            << QList<qint16>{4} << ""
            << QStringList{"Total Number of Words: 1", "Words of Priority 1: 0",
                           "Words of Priority 2: 0",   "Words of Priority 3: 0",
                           "Words of Priority 4: 1",   "Words of Priority 5: 0"};
    }

    void statistics()
    {
        QFETCH(QList<qint16>, priorities);
        QFETCH(QString, filePath);
        Fixture f;
        f.setWords(priorities);
        f.state.filePath = filePath;
        // The test holds no pointer to the window, so it is found among the visible top-level
        // widgets; the last visible Form4 wins.
        f.files.showStatistics();
        Form4* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<Form4*>(w); candidate && candidate->isVisible())
                window = candidate;
        }
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Statistics"));
        QCOMPARE(window->Text1->toPlainText(), filePath);
        QVERIFY(window->Text1->isReadOnly());
        const QStringList lines{window->Label1->text(), window->Label2->text(),
                                window->Label3->text(), window->Label4->text(),
                                window->Label5->text(), window->Label6->text()};
        QTEST(lines, "lines");
        // Each label's right edge must lie inside the window, so long numbers are not clipped.
        for (QLabel* label : {window->Label1, window->Label2, window->Label3, window->Label4,
                              window->Label5, window->Label6})
            QVERIFY2(label->geometry().right() < window->width(),
                     qPrintable(label->text() + " is cut off"));
        // The busy pointer is raised and lowered once around building the window.
        QCOMPARE(f.dialogs.calls, (QStringList{"busy", "idle"}));
        // Return on Command1 closes it; hiding may wait for events, hence the retry.
        QTest::keyClick(window->Command1, Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
    }
};

// QTEST_MAIN creates the application and runs each slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFileWindows)
#include "tst_filewindows.moc"
