#include "TestData.h"
#include "commands/Caption.h"
#include "commands/FileCommands.h"
#include "model/AppState.h"
#include "support/RecordingHost.h"
#include "support/RecordingToolkit.h"

#include <QTemporaryDir>
#include <QTest>

using A = Toolkit::Answer;

namespace {

const QString saveFirst = QStringLiteral("Do you want to save the old file first?");
const QString addWords = QStringLiteral("Do you want to add the already entered words to the new file?");
const QString overwrite = QStringLiteral("Do you really want to overwrite the file?");
const QString deleteAll = QStringLiteral("Do you want to delete all words without saving?");

struct Fixture {
    QTemporaryDir dir;
    AppState state;
    RecordingToolkit toolkit;
    RecordingHost host;
    FileCommands commands{state, toolkit, host};

    QString copyOf(const QString& fixture)
    {
        const QString path = dir.filePath(fixture);
        QFile::copy(testDataPath(fixture), path);
        return path;
    }

    void addWord(const QString& foreign, qint16 priority = 5)
    {
        growMainList(state);
        WordEntry& e = entryAt(state.mainList, state.wordCount + 1);
        e.foreign = foreign;
        e.priority = priority;
        ++state.wordCount;
    }

    QStringList foreignWords() const
    {
        QStringList words;
        for (int i = 1; i <= state.wordCount; ++i)
            words << entryAt(state.mainList, i).foreign;
        return words;
    }
};

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void loadReplacesAnEmptyList()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString path = f.copyOf("three.dat");
        f.toolkit.chosenFiles = {path};
        f.commands.load();

        QVERIFY(f.toolkit.messages.isEmpty());
        QCOMPARE(f.toolkit.fileRequests.size(), 1);
        const auto& request = f.toolkit.fileRequests.first();
        QCOMPARE(request.save, false);
        QCOMPARE(request.dialog.filter, QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*"));
        QCOMPARE(request.dialog.filterIndex, 1);
        QCOMPARE(f.state.wordCount, 3);
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.state.browsePos, 1);
        QCOMPARE(f.state.workCount, 0);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: three.dat"));
        QCOMPARE(f.host.idleModeCount, 1);
        QCOMPARE(f.toolkit.busy, false);
    }

    void loadMergesAndSaveWritesAll()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        for (const char* w : {"a", "b", "c"})
            f.addWord(w);
        const QString path = f.copyOf("two.dat");
        f.toolkit.answers = {A::Yes};
        f.toolkit.chosenFiles = {path};
        f.commands.load();

        QCOMPARE(f.toolkit.messageTexts(), QStringList{addWords});
        QCOMPARE(f.toolkit.messages.first().defaultButton, A::No);
        QCOMPARE(f.foreignWords(), (QStringList{"a", "b", "c", "uno", "dos"}));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: two.dat"));

        f.commands.save();
        QCOMPARE(f.host.saveEnabled, QList<bool>{false});
        QCOMPARE(f.state.isSaved, true);
        AppState back;
        QVERIFY(readWordFile(back, path).ok());
        QCOMPARE(back.workCount, 5);
        QCOMPARE(entryAt(back.workList, 5).foreign, QStringLiteral("dos"));
    }

    void yesToSaveFirstChangesNothing()
    {
        Fixture f;
        f.addWord("x");
        f.state.isSaved = false;
        f.toolkit.answers = {A::Yes};
        f.commands.load();
        QCOMPARE(f.toolkit.messageTexts(), QStringList{saveFirst});
        QCOMPARE(f.toolkit.messages.first().defaultButton, A::Yes);
        QVERIFY(f.toolkit.fileRequests.isEmpty());
        QCOMPARE(f.state.wordCount, 1);
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.host.idleModeCount, 0);
    }

    void cancelledOpenDialogReturnsToIdle()
    {
        Fixture f;
        f.addWord("x");
        f.commands.load(); // No to merging (the default), then cancel
        QCOMPARE(f.state.wordCount, 1);
        QCOMPARE(f.host.idleModeCount, 1);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3:"));
    }

    void damagedFileEmptiesTheReplacedList()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.addWord("x");
        f.state.filePath = "/w/old.dat";
        f.toolkit.answers = {A::No, A::Ok};
        f.toolkit.chosenFiles = {f.copyOf("three-extra-line-end.dat")};
        f.commands.load();

        QCOMPARE(f.toolkit.messageTexts().size(), 2);
        QVERIFY(f.toolkit.messageTexts().last().startsWith("It seems that the content of the file is "));
        QCOMPARE(f.state.wordCount, 0);
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: "));
        QCOMPARE(f.host.idleModeCount, 1);
        QCOMPARE(f.toolkit.busy, false);
    }

    void failedMergeLeavesTheList_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "gone.dat" << "That path doesn't exist.";
        QTest::newRow("damaged file") << "three-extra-line-end.dat"
                                      << "It seems that the content of the file is not that what it "
                                         "should be! Probably there is an '' or an ENTER too many! ";
    }

    void failedMergeLeavesTheList()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, file);
        Fixture f;
        f.addWord("kept");
        f.toolkit.answers = {A::Yes, A::Ok};
        f.toolkit.chosenFiles = {file == "gone.dat" ? f.dir.filePath(file) : f.copyOf(file)};
        f.commands.load();
        QTEST(f.toolkit.messageTexts().last(), "message");
        QCOMPARE(f.foreignWords(), QStringList{"kept"});
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
    }

    void mergeBeyondTheWordLimitIsRefused()
    {
        Fixture f;
        const QByteArray record = "5,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        const QString path = f.dir.filePath("full.dat");
        QVERIFY(writeBytes(path, record.repeated(AppState::maxWords)));
        f.addWord("one more");
        f.toolkit.answers = {A::Yes, A::Ok};
        f.toolkit.chosenFiles = {path};
        f.commands.load();
        QCOMPARE(f.toolkit.messageTexts().last(),
                 QStringLiteral("The file holds more words than Lexiprobe can keep (32767)."));
        QCOMPARE(f.state.wordCount, 1);
    }

    void dialogsProposeTheLastChoice()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString first = f.copyOf("three.dat");
        f.toolkit.chosenFiles = {first, std::nullopt};
        f.commands.load();
        f.commands.load();
        QCOMPARE(f.toolkit.fileRequests.size(), 2);
        QCOMPARE(f.toolkit.fileRequests[1].dialog.fileName, first);
    }

    void saveAsOverAnExistingFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.addWord("new");
        f.state.isSaved = false;
        const QString existing = f.copyOf("two.dat");
        const QString other = f.dir.filePath("other.dat");

        // No reopens the dialog; the second choice is written.
        f.toolkit.answers = {A::No};
        f.toolkit.chosenFiles = {existing, other};
        f.commands.saveAsCommand();
        QCOMPARE(f.toolkit.messageTexts(), QStringList{overwrite});
        QCOMPARE(f.toolkit.messages.first().defaultButton, A::No);
        QCOMPARE(f.toolkit.fileRequests.size(), 2);
        QCOMPARE(f.toolkit.fileRequests[1].dialog.fileName, existing);
        QCOMPARE(readBytes(existing), readBytes(testDataPath("two.dat")));
        QCOMPARE(f.state.filePath, other);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: other.dat"));

        // Yes overwrites, also the open file itself.
        f.addWord("second");
        f.state.isSaved = false;
        f.toolkit.answers = {A::Yes};
        f.toolkit.chosenFiles = {other};
        f.commands.saveAsCommand();
        AppState back;
        QVERIFY(readWordFile(back, other).ok());
        QCOMPARE(back.workCount, 2);
    }

    void cancelAfterDecliningKeepsEverything()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.addWord("new");
        f.state.isSaved = false;
        f.state.filePath = "/w/open.dat";
        f.host.caption = captionFor(f.state.filePath);
        f.toolkit.answers = {A::No};
        f.toolkit.chosenFiles = {f.copyOf("two.dat"), std::nullopt};
        f.commands.saveAsCommand();
        QCOMPARE(f.state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: open.dat"));
        QCOMPARE(readBytes(f.dir.filePath("two.dat")), readBytes(testDataPath("two.dat")));
    }

    void saveWithoutAFileActsAsSaveAs()
    {
        Fixture f;
        f.addWord("casa");
        f.state.isSaved = false;
        const QString path = f.dir.filePath("new.dat");
        f.toolkit.chosenFiles = {path};
        f.commands.save();
        QCOMPARE(f.toolkit.fileRequests.size(), 1);
        QCOMPARE(f.toolkit.fileRequests.first().save, true);
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(readBytes(path), QByteArray("5,\"casa\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(f.host.saveEnabled, QList<bool>{false});
    }

    void saveProposesTheOpenFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.state.filePath = f.copyOf("two.dat");
        f.addWord("x");
        f.state.isSaved = false;
        f.commands.save();
        QCOMPARE(f.commands.saveDialogFileName, f.state.filePath);
        QCOMPARE(f.toolkit.calls, (QStringList{"busy", "normal"}));
    }

    void failedSaveIsReportedAndDetaches_data()
    {
        QTest::addColumn<QString>("foreign");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "casa" << "That path doesn't exist.";
        QTest::newRow("text with a double quote")
            << "\"casa\"" << "The word \"\"casa\"\" holds a double quote or a character that a word "
                             "file cannot store. Nothing was saved; please correct the word first.";
    }

    void failedSaveIsReportedAndDetaches()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, foreign);
        Fixture f;
        const bool missingFolder = QTest::currentDataTag() == QByteArray("missing folder");
        f.state.filePath = missingFolder ? f.dir.filePath("gone/x.dat") : f.copyOf("two.dat");
        f.addWord(foreign);
        f.state.isSaved = false;
        f.commands.save();
        QTEST(f.toolkit.messageTexts().value(0), "message");
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.host.saveEnabled, QList<bool>{true});
        QCOMPARE(f.host.idleModeCount, 0);
        QCOMPARE(f.toolkit.busy, false);
        if (!missingFolder)
            QCOMPARE(readBytes(f.dir.filePath("two.dat")), readBytes(testDataPath("two.dat")));
    }

    void newAsksByItsRule_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("isSaved");
        QTest::addColumn<bool>("asks");
        QTest::newRow("button, unsaved words") << false << 2 << "" << false << true;
        QTest::newRow("menu, unsaved words") << true << 2 << "" << false << true;
        QTest::newRow("button, saved words") << false << 2 << "/w/a.dat" << true << false;
        QTest::newRow("button, open file emptied") << false << 0 << "/w/a.dat" << false << true;
        QTest::newRow("menu, open file emptied") << true << 0 << "/w/a.dat" << false << false;
    }

    void newAsksByItsRule()
    {
        QFETCH(bool, fromMenu);
        QFETCH(int, words);
        QFETCH(QString, filePath);
        QFETCH(bool, isSaved);
        QFETCH(bool, asks);
        for (A answer : {A::No, A::Yes}) {
            Fixture f;
            for (int i = 0; i < words; ++i)
                f.addWord("w");
            f.state.filePath = filePath;
            f.state.isSaved = isSaved;
            f.toolkit.answers = {answer};
            fromMenu ? f.commands.newFromMenu() : f.commands.newFromButton();
            QCOMPARE(f.toolkit.messageTexts(), asks ? QStringList{deleteAll} : QStringList{});
            const bool emptied = !asks || answer == A::Yes;
            QCOMPARE(f.state.wordCount, emptied ? 0 : words);
            QCOMPARE(f.state.filePath.isEmpty(), emptied || filePath.isEmpty());
            if (emptied) {
                QCOMPARE(f.state.isSaved, true);
                QCOMPARE(f.host.caption, QStringLiteral("Lexiprobe 2.3: "));
                QCOMPARE(f.host.idleModeCount, 1);
            }
        }
    }

    void captionFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("full path") << "/home/ana/Words/spanish.dat" << "Lexiprobe 2.3: spanish.dat";
        QTest::newRow("no file") << "" << "Lexiprobe 2.3: ";
        QTest::newRow("name with blanks") << "/w/my words.dat" << "Lexiprobe 2.3: my words.dat";
    }

    void captionFromPath()
    {
        QFETCH(QString, path);
        QTEST(captionFor(path), "caption");
    }
};

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
