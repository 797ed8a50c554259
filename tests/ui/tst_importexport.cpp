#include "TestData.h"
#include "formats/Import.h"
#include "model/AppState.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingUi.h"
#include "support/WordLists.h"
#include "ui/editing/Editing.h"
#include "ui/files/FileController.h"
#include "ui/files/ImportExportController.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/ModeOwner.h"
#include "wordfile/WordFile.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using A = Dialogs::Answer;

namespace {

const QString saveFirst = QStringLiteral("Do you want to save the old file first?");
const QString mergeQuestion =
    QStringLiteral("Do you want to add the already entered words to the new file?");

struct Fixture : MainWindowFixture {
    QTemporaryDir dir;
    FileController files{window};
    ImportExportController imports{window, files};
    Editing editing{window};

    Fixture() { modes.prepare(Mode::Idle); }

    void addWord(const QString& foreign, qint16 priority = 5, const QString& translation = {})
    {
        state.mainList << wordEntry(priority, foreign, translation);
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // As the user reaches them: the File menu opens, then the item.
    void choose(QAction* item)
    {
        emit form.File->aboutToShow();
        item->trigger();
    }
    QStringList foreignWords() const { return ::foreignWords(state.mainList); }
};

} // namespace

class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    // The new items sit between New and Exit; every item of the menu
    // before them keeps its place and text.
    void fileMenuHoldsImportAndExport()
    {
        Fixture f;
        QStringList items;
        for (QAction* a : f.form.File->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items.join(QLatin1Char('|')),
                 QStringLiteral("&New|&Load…|Open &Recent|&Save|Save "
                                "&As…|-|&Import…|Ex&port…|-|&Word List…|-|&Exit"));
        QCOMPARE(f.form.Import->objectName(), QStringLiteral("Import"));
        QCOMPARE(f.form.Export->objectName(), QStringLiteral("Export"));
    }

    // Import applies in idle mode; Export also needs words.
    void itemsApplyInIdleMode()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        QVERIFY(f.form.Import->isEnabled());
        QVERIFY(!f.form.Export->isEnabled());
        f.addWord("casa");
        emit f.form.File->aboutToShow();
        QVERIFY(f.form.Export->isEnabled());
        f.form.Command8->click(); // Enter
        QCOMPARE(f.modes.current(), Mode::Enter);
        QVERIFY(!f.form.Import->isEnabled());
        QVERIFY(!f.form.Export->isEnabled());
        f.choose(f.form.Import); // not in idle mode: nothing is asked
        f.form.Import->setEnabled(true);
        f.form.Import->trigger(); // even if the item were left enabled
        QVERIFY(f.dialogs.calls.isEmpty());
    }

    // An import replaces the list, asks nothing when there is nothing to
    // lose, and leaves the list tied to no file.
    void importReplacesAndTiesToNoFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.state.filePath = f.dir.filePath("empty.dat"); // a word file without words
        f.dialogs.chosenFiles = {testDataPath("formats/kwordquiz.kvtml")};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.calls, QStringList({"open", "busy", "idle"}));
        QCOMPARE(f.dialogs.fileRequests.first().dialog.filters.first().pattern,
                 QStringLiteral("*.kvtml *.csv *.tsv *.txt *.dat"));
        QCOMPARE(f.foreignWords(), QStringList({"hablar", "comer", QString::fromUtf8("año")}));
        QCOMPARE(f.state.filePath, QString());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Lexiprobe 2.3: "));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.state.browsePos, 1);
        // Save asks for a word file's name rather than writing anywhere.
        QVERIFY(f.form.Command5->isEnabled());
        const QString saved = f.dir.filePath("verbs.dat");
        f.dialogs.chosenFiles = {saved};
        f.form.Command5->click();
        QCOMPARE(f.dialogs.fileRequests.last().dialog.filters.first().pattern,
                 QStringLiteral("*.dat"));
        QList<WordEntry> back;
        QVERIFY(readWordFile(saved, back).ok());
        QCOMPARE(back, f.state.mainList);
    }

    // Load's questions, asked as Load asks them.
    void importAsksWhatLoadAsks()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("alt");
        f.state.isSaved = false;
        const QString csv = f.write("list.csv", "neu,new\n");

        f.dialogs.answers = {A::Yes}; // save first: nothing happens
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts(), QStringList({saveFirst}));
        QCOMPARE(f.dialogs.shown.last().message.defaultButton, A::Yes);
        QCOMPARE(f.foreignWords(), QStringList({"alt"}));

        f.dialogs.shown.clear();
        f.dialogs.answers = {A::No, A::Yes}; // merge
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts(), QStringList({saveFirst, mergeQuestion}));
        QCOMPARE(f.dialogs.shown.last().message.defaultButton, A::No);
        QCOMPARE(f.foreignWords(), QStringList({"alt", "neu"}));
        QCOMPARE(f.state.isSaved, false);

        f.dialogs.shown.clear();
        f.dialogs.answers = {A::No, A::No}; // replace
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.foreignWords(), QStringList({"neu"}));
    }

    // What cannot be taken over is told in one question, entries named as
    // they will be numbered in the list; No leaves the list as it was.
    void lossesAreToldBeforeTheListChanges()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("alt");
        f.addWord("older");
        const QString csv =
            f.write("losses.csv",
                    QString::fromUtf8("a,b\nquote \"\"x\"\",y\n\n\u4e2d,z,1,2,3,4,5,6\n").toUtf8());
        const QString expected = QString::fromUtf8(
            "Not everything in \"losses.csv\" can be taken into the list as it is:\n"
            "\n• 2 entries hold characters that a word file cannot store (a double quote, or one "
            "outside Windows-1252) (entries 4, 5). These characters will be left out."
            "\n• 1 entry has more than five translations (entry 5). The translations after the "
            "fifth will be left out."
            "\n• 1 row holds no words (line 3). They will be skipped."
            "\n\nDo you want to import the file without them?");

        f.dialogs.answers = {A::Yes, A::No}; // merge, then no to the losses
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts().last(), expected);
        QCOMPARE(f.dialogs.shown.last().message.defaultButton, A::No);
        QCOMPARE(f.foreignWords(), QStringList({"alt", "older"}));

        f.dialogs.answers = {A::Yes, A::Yes};
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.foreignWords(), QStringList({"alt", "older", "a", "quote x", ""}));
        QCOMPARE(f.state.mainList.last().translation5, QStringLiteral("4"));
    }

    // A text longer than an entry box holds is named with the limit.
    void tooLongTextsAreTold_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << 1 << "1 entry has a text longer than 32767 characters (entry 1).";
        QTest::newRow("two") << 2
                             << "2 entries have a text longer than 32767 characters (entries "
                                "1, 2).";
    }

    void tooLongTextsAreTold()
    {
        QFETCH(int, count);
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        const QByteArray row = "a," + QByteArray(32768, 'y') + "\n";
        const QString csv = f.write("long.csv", row.repeated(count));
        f.dialogs.answers = {A::No};
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QFETCH(QString, line);
        QCOMPARE(f.dialogs.messageTexts().last(),
                 "Not everything in \"long.csv\" can be taken into the list as it is:\n\n• " +
                     line +
                     " Such a text will be cut there.\n\nDo you want to import the file "
                     "without them?");
        QCOMPARE(f.state.wordCount(), 0);
    }

    // A file that cannot be imported is reported, and the list stays as it
    // was, even when the import would have replaced it.
    void failuresLeaveTheList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("extraWords");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed CSV")
            << QByteArray("a,b\n\"open\n") << 0
            << "\"bad.txt\" cannot be imported: line 2, column 1: the closing quote is missing.";
        QTest::newRow("damaged word file: Load's message")
            << QByteArray("5,\"a\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n") << 0
            << "It seems that the content of the file is not that what it should be! Probably "
               "there is an '' or an ENTER too many! ";
        QTest::newRow("the merged list would pass the limit")
            << QByteArray("a\nb\n") << maxWords - 2
            << "The two lists together would hold more than 32767 words.";
        QTest::newRow("no words") << QByteArray("\n") << 0 << "";
    }
    void failuresLeaveTheList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, extraWords);
        QFETCH(QString, message);
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("keep", 3);
        for (int i = 0; i < extraWords; ++i)
            f.addWord("more");
        f.state.filePath = f.dir.filePath("kept.dat");
        const QList<WordEntry> before = f.state.mainList;
        const QString path = f.write("bad.txt", bytes);

        const bool lossFirst = message.isEmpty(); // an empty row is told first
        f.dialogs.answers = {extraWords > 0 ? A::Yes : A::No};
        if (lossFirst)
            f.dialogs.answers << A::Yes;
        f.dialogs.answers << A::Ok;
        f.dialogs.chosenFiles = {path};
        f.choose(f.form.Import);
        if (!lossFirst)
            QCOMPARE(f.dialogs.messageTexts().last(), message);
        else
            QCOMPARE(f.dialogs.messageTexts().last(), "\"bad.txt\" holds no words to import.");
        QCOMPARE(f.dialogs.shown.last().message.title, QStringLiteral("Disk Error"));
        QCOMPARE(f.state.mainList, before);
        QCOMPARE(f.state.filePath, f.dir.filePath("kept.dat"));
    }

    // Export writes the file by its name's ending, reads back to the list,
    // and changes neither the open file nor whether the list is saved.
    void exportWritesByEndingAndKeepsTheList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ImportFormat>("format");
        QTest::newRow("KVTML") << "out.kvtml" << ImportFormat::Kvtml;
        QTest::newRow("CSV") << "out.CSV" << ImportFormat::Csv;
    }
    void exportWritesByEndingAndKeepsTheList()
    {
        QFETCH(QString, name);
        QFETCH(ImportFormat, format);
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("casa", 3, "house");
        f.addWord(QString::fromUtf8("año"), 1, "year");
        f.state.filePath = f.dir.filePath("spanish.dat");
        f.state.isSaved = false;
        const QString path = f.dir.filePath(name);
        f.dialogs.chosenFiles = {path};
        f.choose(f.form.Export);
        QCOMPARE(f.dialogs.calls, QStringList({"save", "busy", "idle"}));
        QCOMPARE(f.dialogs.fileRequests.first().dialog.fileName, QStringLiteral("spanish.kvtml"));
        const ImportResult back = importFile(path);
        QVERIFY(back.ok());
        QCOMPARE(back.format, format);
        QCOMPARE(back.entries, f.state.mainList);
        QCOMPARE(f.state.filePath, f.dir.filePath("spanish.dat"));
        QCOMPARE(f.state.isSaved, false);

        // Again onto the same file: the overwrite question, No opens the
        // dialog again, where cancelling leaves the file as it was.
        const QByteArray written = readBytes(path);
        f.addWord("nuevo");
        f.dialogs.shown.clear();
        f.dialogs.chosenFiles = {path, std::nullopt};
        f.dialogs.answers = {A::No};
        f.choose(f.form.Export);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList({"Do you really want to overwrite the file?"}));
        QCOMPARE(f.dialogs.fileRequests.last().dialog.fileName, path);
        QCOMPARE(readBytes(path), written);
    }

    void exportFailuresAreReported()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("casa");
        f.state.filePath = f.dir.filePath("spanish.dat");
        f.dialogs.chosenFiles = {f.dir.filePath("missing/out.kvtml")};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Export);
        QCOMPARE(f.dialogs.messageTexts(), QStringList({"That path doesn't exist."}));
        QCOMPARE(f.state.filePath, f.dir.filePath("spanish.dat")); // still tied to its file

        // A character the file cannot store is named, and nothing is written.
        const auto refused = [&f](QChar character, const QString& name, const QString& message) {
            f.state.mainList.first().translation1 = QStringLiteral("a") + character;
            f.dialogs.shown.clear();
            f.dialogs.chosenFiles = {f.dir.filePath(name)};
            f.dialogs.answers = {A::Ok};
            f.choose(f.form.Export);
            QCOMPARE(f.dialogs.messageTexts(), QStringList{message});
            QVERIFY(!QFile::exists(f.dir.filePath(name)));
        };
        // A control character, which a word file may hold but XML cannot.
        refused(QChar(0x1B), QStringLiteral("out.kvtml"),
                QStringLiteral("The first translation of entry 1 holds a character that a KVTML "
                               "file cannot store: U+001B."));
        // A zero character, which no text file holds.
        refused(QChar(0), QStringLiteral("out.csv"),
                QStringLiteral("The first translation of entry 1 holds a character that a CSV "
                               "file cannot store: U+0000."));
        if (QTest::currentTestFailed())
            return;

        // A priority KVTML cannot keep is asked about first.
        f.state.mainList.first().translation1.clear();
        f.state.mainList.first().priority = 0;
        f.dialogs.shown.clear();
        f.dialogs.chosenFiles = {f.dir.filePath("out.kvtml")};
        f.dialogs.answers = {A::No};
        f.choose(f.form.Export);
        QVERIFY(f.dialogs.messageTexts().first().startsWith(
            "1 of the words (the first is entry 1) have a priority outside 1 to 5"));
        QVERIFY(!QFile::exists(f.dir.filePath("out.kvtml")));
    }

    // Named on the command line: a word file opens as Load opens it, any
    // other file is imported once the start-up notice has gone.
    void commandLineImportsByContent_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("filePath");
        QTest::newRow("word file") << "two.dat"
                                   << "two.dat";
        QTest::newRow("KVTML named .dat") << "formats/version1.kvtml"
                                          << "";
    }
    void commandLineImportsByContent()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, fixture);
        QFETCH(QString, filePath);
        Fixture f;
        const QString path = f.dir.filePath("list.dat");
        QVERIFY(QFile::copy(testDataPath(fixture), path));
        f.imports.openWhenStarted(f.main, f.files, path);
        f.main.startUp();
        QCoreApplication::processEvents();
        QCOMPARE(f.state.wordCount(), 0);
        static_cast<ManualTicker*>(f.main.startupNotice()->Timer1)->tick();
        QCoreApplication::processEvents();
        QVERIFY(f.state.wordCount() > 0);
        QCOMPARE(f.state.filePath, filePath.isEmpty() ? QString() : path);
        QCOMPARE(f.state.isSaved, !filePath.isEmpty());
    }
};

QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
