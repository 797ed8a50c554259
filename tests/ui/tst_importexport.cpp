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
#include "ui/toolkit/Settings.h"
#include "wordfile/FileName.h"
#include "wordfile/WordFile.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using A = Dialogs::Answer;

namespace {

const QString saveFirst = QStringLiteral("Do you want to save the old file first?");
const QString mergeQuestion =
    QStringLiteral("Do you want to add the already entered words to the new file?");

// The documents folder the system names, through the user's folders file
// that desktops keep in the configuration folder.
void nameDocumentsFolder(const QString& folder)
{
    const QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(!configuration.isEmpty());
    writeBytes(configuration + "/user-dirs.dirs",
               "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(folder) + "\"\n");
}

struct Fixture : MainWindowFixture {
    QTemporaryDir dir;
    QTemporaryDir documents;
    bool documentsNamed = (nameDocumentsFolder(documents.path()), true);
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
    QString copyOfKWordQuizFile()
    {
        const QString path = dir.filePath("kwordquiz.kvtml");
        QFile::copy(testDataPath("formats/kwordquiz.kvtml"), path);
        return path;
    }

    // The box that tells what an import brought in.
    Dialogs::Message summary() const
    {
        for (qsizetype i = dialogs.shown.size() - 1; i >= 0; --i)
            if (dialogs.shown[i].message.icon == Dialogs::Icon::Information)
                return dialogs.shown[i].message;
        return {};
    }
};

// A KVTML file of `count` entries without any text.
QByteArray emptyKvtmlEntries(int count)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><entries>\n";
    for (int i = 0; i < count; ++i)
        bytes += "<entry id=\"" + QByteArray::number(i) + "\"/>\n";
    return bytes + "</entries></kvtml>\n";
}

} // namespace

class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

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
                                "&As…|-|&Import…|&Export…|-|&Word List…|Lan&guages…|-|E&xit"));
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
    // lose, tells what came in, and leaves the list tied to no file; Save
    // proposes the imported file's name as a word file, beside it.
    void importReplacesAndTiesToNoFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.state.filePath = f.dir.filePath("empty.dat"); // a word file without words
        const QString spanish = f.copyOfKWordQuizFile();
        f.dialogs.chosenFiles = {spanish};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.calls, QStringList({"open", "busy", "work", "message", "idle"}));
        QCOMPARE(f.dialogs.works.first().title, QStringLiteral("Import"));
        QCOMPARE(f.dialogs.works.first().text, QString::fromUtf8("Reading \"kwordquiz.kvtml\"…"));
        QCOMPARE(f.dialogs.fileRequests.first().dialog.filters.first().pattern,
                 QStringLiteral("*.kvtml *.csv *.tsv *.txt *.dat"));
        QCOMPARE(f.foreignWords(), QStringList({"hablar", "comer", QString::fromUtf8("año")}));
        const Dialogs::Message told = f.summary();
        QCOMPARE(told.text, QStringLiteral("3 entries were imported from \"kwordquiz.kvtml\"."));
        QCOMPARE(told.title, QStringLiteral("Lexiprobe 2.3"));
        QCOMPARE(told.buttons, Dialogs::Buttons::Ok);
        QCOMPARE(told.defaultButton, A::Ok); // Enter closes it
        QCOMPARE(f.state.filePath, QString());
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Lexiprobe 2.3: "));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.state.browsePos, 1);
        // Save asks for a word file's name rather than writing anywhere, and
        // proposes the imported file's with the word file's ending.
        QVERIFY(f.form.Command5->isEnabled());
        const QString saved = f.dir.filePath("verbs.dat");
        f.dialogs.chosenFiles = {saved};
        f.form.Command5->click();
        QCOMPARE(f.dialogs.fileRequests.last().dialog.filters.first().pattern,
                 QStringLiteral("*.dat"));
        QCOMPARE(f.dialogs.fileRequests.last().dialog.fileName,
                 f.documents.filePath("kwordquiz.dat"));
        QList<WordEntry> back;
        QVERIFY(readWordFile(saved, back).ok());
        QCOMPARE(back, f.state.mainList);
    }

    // Save proposes no file that Enter would write over the one imported: a
    // word file imported from the folder of word files gets the folder alone.
    void saveNeverProposesTheImportedFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        const QString path = f.documents.filePath("two.dat");
        QVERIFY(QFile::copy(testDataPath("two.dat"), path));
        f.dialogs.chosenFiles = {path, std::nullopt};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Import);
        QCOMPARE(f.state.filePath, QString());
        f.form.Command5->click();
        QCOMPARE(f.dialogs.fileRequests.last().dialog.fileName, f.documents.path() + "/");
    }

    // Each kind of file dialog opens where its kind of file last was: an
    // import from a shared folder of lists sends neither Save nor Load
    // there. The folders outlive the run; one that is gone since gives way
    // to the documents folder.
    void dialogsOpenInTheFolderOfTheirKind()
    {
        REQUIRE_TEST_DATA();
        QTemporaryDir shared; // as the system's folder of lists
        QTemporaryDir words;
        const QString imported = shared.filePath("animals.kvtml");
        QVERIFY(QFile::copy(testDataPath("formats/kwordquiz.kvtml"), imported));
        const QString saved = words.filePath("animals.dat");
        const auto proposed = [](const Fixture& f) {
            return f.dialogs.fileRequests.last().dialog.fileName;
        };
        {
            Fixture f;
            f.modes.switchTo(Mode::Idle);
            // At first every dialog opens in the documents folder.
            f.dialogs.chosenFiles = {std::nullopt};
            f.form.Command4->click();
            QCOMPARE(proposed(f), f.documents.path() + "/");

            f.dialogs.chosenFiles = {imported};
            f.dialogs.answers = {A::Ok};
            f.choose(f.form.Import);
            QCOMPARE(proposed(f), f.documents.path() + "/");

            // After the import: the imported name, but where word files go.
            f.dialogs.chosenFiles = {saved};
            f.form.Command5->click();
            QCOMPARE(proposed(f), f.documents.filePath("animals.dat"));
            QCOMPARE(f.state.filePath, saved);

            // After the save: Load opens where the list was saved, Import
            // where the last import came from.
            f.dialogs.answers = {A::No}; // not merged
            f.dialogs.chosenFiles = {std::nullopt};
            f.form.Command4->click();
            QCOMPARE(proposed(f), words.path() + "/");
            f.dialogs.answers = {A::No};
            f.dialogs.chosenFiles = {std::nullopt};
            f.choose(f.form.Import);
            QCOMPARE(proposed(f), imported);

            // After a load, Save As proposes that folder.
            const QString other = copyFixture("two.dat", f.dir.path());
            f.dialogs.answers = {A::No};
            f.dialogs.chosenFiles = {other, std::nullopt};
            f.form.Command4->click();
            QCOMPARE(f.state.filePath, other);
            f.form.Command6->click();
            QCOMPARE(proposed(f), f.dir.path() + "/");
        }
        // The next run: the folders are remembered, unless gone since.
        {
            Fixture f;
            f.modes.switchTo(Mode::Idle);
            f.dialogs.chosenFiles = {std::nullopt, std::nullopt};
            f.form.Command4->click();
            QCOMPARE(proposed(f), f.documents.path() + "/"); // the last word folder is gone
            f.choose(f.form.Import);
            QCOMPARE(proposed(f), shared.path() + "/");
        }
        QVERIFY(shared.remove());
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.dialogs.chosenFiles = {std::nullopt};
        f.choose(f.form.Import);
        QCOMPARE(proposed(f), f.documents.path() + "/");
    }

    // The imported file goes first in Open Recent; chosen there it is
    // imported again, with Import's questions, rather than loaded as a word
    // file. Saved as a word file, that file goes first as a word file.
    void importedFileIsRecentAndImportsAgain()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        const QString spanish = f.copyOfKWordQuizFile();
        f.dialogs.chosenFiles = {spanish};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Import);
        f.files.fillRecentMenu();
        QCOMPARE(f.form.Recent->actions().first()->text(), "&1 " + spanish);

        f.state.mainList.first().foreign = QStringLiteral("changed");
        f.dialogs.calls.clear();
        f.dialogs.answers = {A::No, A::No, A::Ok}; // not saved first, not merged
        f.form.Recent->actions().first()->trigger();
        QCOMPARE(f.dialogs.calls,
                 QStringList({"message", "message", "busy", "work", "message", "idle"}));
        QCOMPARE(f.foreignWords(), QStringList({"hablar", "comer", QString::fromUtf8("año")}));
        QCOMPARE(f.state.filePath, QString()); // imported, not loaded

        const QString saved = f.dir.filePath("kwordquiz.dat");
        f.dialogs.chosenFiles = {saved};
        f.form.Command5->click();
        QCOMPARE(f.state.filePath, saved);
        f.files.fillRecentMenu();
        QCOMPARE(f.form.Recent->actions()[0]->text(), "&1 " + saved);
        QCOMPARE(f.form.Recent->actions()[1]->text(), "&2 " + spanish);
        f.dialogs.answers = {A::No, A::Ok};     // not merged
        f.form.Recent->actions()[1]->trigger(); // still imported
        QCOMPARE(f.state.filePath, QString());
        f.dialogs.calls.clear();
        f.dialogs.answers = {A::No, A::No}; // not saved first, not merged
        f.files.fillRecentMenu();
        QCOMPARE(f.form.Recent->actions()[1]->text(), "&2 " + saved);
        f.form.Recent->actions()[1]->trigger(); // the word file is loaded as before
        QCOMPARE(f.dialogs.calls, QStringList({"message", "message", "busy", "idle"}));
        QCOMPARE(f.state.filePath, saved);
    }

    // A Cancel while the file is read leaves the list and its file exactly
    // as they were, even though the read goes on to its end.
    void cancelledReadLeavesTheList()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("keep", 3);
        f.state.filePath = f.dir.filePath("kept.dat");
        f.state.isSaved = true;
        const QList<WordEntry> before = f.state.mainList;
        f.dialogs.answers = {A::No}; // not merged
        f.dialogs.chosenFiles = {testDataPath("formats/kwordquiz.kvtml")};
        f.dialogs.cancelWork = {true};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.calls, QStringList({"message", "open", "busy", "work", "idle"}));
        QCOMPARE(f.state.mainList, before);
        QCOMPARE(f.state.filePath, f.dir.filePath("kept.dat"));
        QCOMPARE(f.state.isSaved, true);
        f.files.fillRecentMenu();
        QVERIFY(!f.form.Recent->actions().first()->text().contains("kwordquiz"));
    }

    // Empty rows, as KWordQuiz writes them between groups, are skipped
    // without a question; the box after the import counts them.
    void emptyRowsAreSkippedWithoutAQuestion()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        const QString path = f.write("groups.csv", "uno,one\n,\n\ndos,two\n,,\ntres,three\n");
        f.dialogs.chosenFiles = {path};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList({"3 entries were imported from \"groups.csv\".\nSkipped: 3 empty "
                              "rows."}));
        QCOMPARE(f.foreignWords(), QStringList({"uno", "dos", "tres"}));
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
        f.dialogs.answers = {A::No, A::Yes, A::Ok}; // merge
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList({saveFirst, mergeQuestion,
                              "1 entry from \"list.csv\" was added after the 1 word already in "
                              "the list."}));
        QCOMPARE(f.dialogs.shown[1].message.defaultButton, A::No);
        QCOMPARE(f.foreignWords(), QStringList({"alt", "neu"}));
        QCOMPARE(f.state.isSaved, false);

        f.dialogs.shown.clear();
        f.dialogs.answers = {A::No, A::No, A::Ok}; // replace
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.foreignWords(), QStringList({"neu"}));
    }

    // What cannot be taken over is told in one question, entries named as
    // they will be numbered in the list; No leaves the list as it was. Yes
    // takes the rest, and the box after it says what was changed and skipped.
    void lossesAreToldBeforeTheListChanges()
    {
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("alt");
        f.addWord("older");
        const QString csv =
            f.write("losses.csv",
                    QString::fromUtf8("a,b\nquote \"\"x\"\",y\n\n\u4e2d \"\"x\"\",z,1,2,3,4,5,6\n"
                                      "\"\"\"\",\"\"\"\"\n\u6587,\u5b57\n")
                        .toUtf8());
        const QString expected = QString::fromUtf8(
            "Not everything in \"losses.csv\" can be taken into the list as it is:\n"
            "\n• 2 entries hold double quotes, which a word file cannot store (entries 4, 5). "
            "The double quotes will be left out."
            "\n• 1 entry has more than five translations (entry 5). The translations after the "
            "fifth will be left out."
            "\n• 1 entry holds only double quotes as its words (line 5). They will be skipped."
            "\n\nDo you want to import the file without them?");

        f.dialogs.answers = {A::Yes, A::No}; // merge, then no to the losses
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts().last(), expected);
        QCOMPARE(f.dialogs.shown.last().message.defaultButton, A::No);
        QCOMPARE(f.foreignWords(), QStringList({"alt", "older"}));

        f.dialogs.answers = {A::Yes, A::Yes, A::Ok};
        f.dialogs.chosenFiles = {csv};
        f.choose(f.form.Import);
        QCOMPARE(f.foreignWords(),
                 QStringList({"alt", "older", "a", "quote x", QStringLiteral(u"\u4e2d x"),
                              QStringLiteral(u"\u6587")}));
        QCOMPARE(f.state.mainList[4].translation5, QStringLiteral("4"));
        QCOMPARE(f.state.mainList.last().translation1, QStringLiteral(u"\u5b57"));
        QCOMPARE(
            f.summary().text,
            QStringLiteral("4 entries from \"losses.csv\" were added after the 2 words "
                           "already in the list.\nChanged: double quotes left out of 2 entries; "
                           "translations after the fifth left out of 1 entry.\nSkipped: 1 empty "
                           "row; 1 entry holding only double quotes as words."));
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

    // A file that cannot be imported is reported with the true reason, and
    // the list stays as it was, even when the import would have replaced it.
    // Only a failure to read the file is a Disk Error, as Load reports it.
    void failuresLeaveTheList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("extraWords");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString program = QStringLiteral("Lexiprobe 2.3");
        QTest::newRow("malformed CSV")
            << QByteArray("a,b\n\"open\n") << 0
            << "\"bad.txt\" cannot be imported: line 2, column 1: the closing quote is missing."
            << program;
        QTest::newRow("damaged word file: Load's message")
            << QByteArray("5,\"a\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n") << 0
            << "It seems that the content of the file is not that what it should be! Probably "
               "there is an '' or an ENTER too many! "
            << program;
        QTest::newRow("the merged list would pass the limit")
            << QByteArray("a\nb\n") << maxWords - 2
            << "The two lists together would hold more than 32767 words." << program;
        QTest::newRow("only empty rows")
            << QByteArray("\n,\n") << 0 << "\"bad.txt\" holds no words to import." << program;
        QTest::newRow("words that are only double quotes")
            << QByteArray("\"\"\"\",\"\"\"\"\n\"\"\"\"\"\"\n") << 0
            << QString::fromUtf8("\"bad.txt\" holds no words that the list can take:\n"
                                 "\n• 2 entries hold only double quotes as their words "
                                 "(lines 1, 2).\n\nNothing was imported.")
            << program;
        // Empty entries count for no words: only a reader's own bound on what
        // it takes in stops such a file, and the message says so.
        QTest::newRow("KVTML of 65,537 empty entries")
            << emptyKvtmlEntries(2 * maxWords + 3) << 0
            << "\"bad.txt\" cannot be imported: it holds more than 65536 entries, empty ones "
               "included, and a list keeps at most 32767 words."
            << program;
        QTest::newRow("more entries with words than a list keeps")
            << QByteArray("w\n").repeated(maxWords + 1) << 0
            << "\"bad.txt\" cannot be imported: it holds more than 32767 entries that are not "
               "empty, and a list keeps at most 32767."
            << program;
        QTest::newRow("a file that is gone: Load's Disk Error")
            << QByteArray() << 0 << "That path doesn't exist."
            << "Disk Error";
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
        const QString path =
            bytes.isEmpty() ? f.dir.filePath("gone.txt") : f.write("bad.txt", bytes);

        f.dialogs.answers = {extraWords > 0 ? A::Yes : A::No, A::Ok};
        f.dialogs.chosenFiles = {path};
        f.choose(f.form.Import);
        QCOMPARE(f.dialogs.messageTexts().last(), message);
        QTEST(f.dialogs.shown.last().message.title, "title");
        QCOMPARE(f.dialogs.shown.last().message.icon, Dialogs::Icon::Exclamation);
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
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Export);
        QCOMPARE(f.dialogs.calls, QStringList({"save", "busy", "message", "idle"}));
        QCOMPARE(f.dialogs.fileRequests.first().dialog.fileName,
                 f.documents.filePath("spanish.kvtml"));
        const Dialogs::Message told = f.summary();
        QCOMPARE(told.text, QStringLiteral("2 entries were exported to \"%1\".").arg(name));
        QCOMPARE(told.title, QStringLiteral("Lexiprobe 2.3"));
        QCOMPARE(told.buttons, Dialogs::Buttons::Ok);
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

    // Export proposes the list's name with the ending last exported, in the
    // folder last exported to; an imported list is named for its file.
    void exportProposesTheListsName()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.addWord("casa", 3, "house");
        f.state.filePath = f.dir.filePath("spanish.dat");
        const auto request = [&f] { return f.dialogs.fileRequests.last().dialog; };

        f.dialogs.chosenFiles = {f.dir.filePath("one.csv")};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Export);
        QCOMPARE(request().fileName, f.documents.filePath("spanish.kvtml"));
        QCOMPARE(request().selectedFilter, 0);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList{"1 entry was exported to \"one.csv\"."}); // singular

        f.dialogs.chosenFiles = {std::nullopt};
        f.choose(f.form.Export);
        QCOMPARE(request().fileName, f.dir.filePath("spanish.csv"));
        QCOMPARE(request().selectedFilter, 1);

        f.state.isSaved = true;
        f.dialogs.chosenFiles = {f.copyOfKWordQuizFile(), std::nullopt};
        f.dialogs.answers = {A::No, A::Ok}; // not merged; what came in
        f.choose(f.form.Import);
        f.choose(f.form.Export);
        QCOMPARE(request().fileName, f.dir.filePath("kwordquiz.csv"));
    }

    // The languages a KVTML file names become the list's: saved as a word
    // file they are kept for it and come back with it in the next run, and
    // an export names them again. Words added to a list keep its languages.
    void importedLanguagesGoWithTheList()
    {
        REQUIRE_TEST_DATA();
        ListLanguages expected;
        expected.foreign = {QString::fromUtf8("Русский"), "ru"};
        expected.translations[0] = {"Deutsch", "de"};
        expected.translations[1] = {"", "en_GB"};
        expected.title = QStringLiteral("Tiere"); // kept with them
        QTemporaryDir folder;
        const QString saved = folder.filePath("animals.dat");
        {
            Fixture f;
            f.modes.switchTo(Mode::Idle);
            f.dialogs.chosenFiles = {testDataPath("formats/languages.kvtml")};
            f.dialogs.answers = {A::Ok};
            f.choose(f.form.Import);
            QCOMPARE(f.state.languages, expected);

            // Added to: the list's languages stay.
            f.state.isSaved = true;
            f.dialogs.chosenFiles = {f.copyOfKWordQuizFile()};
            f.dialogs.answers = {A::Yes, A::Ok}; // merged
            f.choose(f.form.Import);
            QCOMPARE(f.state.languages, expected);

            f.dialogs.chosenFiles = {saved};
            f.form.Command6->click(); // Save As
            QCOMPARE(f.state.filePath, saved);
        }

        // The next run: loaded, the file has its languages again, and an
        // export writes them.
        Fixture f;
        f.modes.switchTo(Mode::Idle);
        f.dialogs.chosenFiles = {saved};
        f.form.Command4->click(); // Load
        QCOMPARE(f.state.languages, expected);
        const QString exported = f.dir.filePath("animals.kvtml");
        f.dialogs.chosenFiles = {exported};
        f.dialogs.answers = {A::Ok};
        f.choose(f.form.Export);
        const QByteArray xml = readBytes(exported);
        QVERIFY(xml.contains("<title>Tiere</title>"));
        QVERIFY(xml.contains("<name>Русский</name>\n   <locale>ru</locale>"));
        QVERIFY(xml.contains("<name>English</name>\n   <locale>en_GB</locale>"));
        ListLanguages named = expected;
        named.translations[1].name = "English"; // a locale alone is written with its name
        QCOMPARE(importFile(exported).languages, named);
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
        QTest::addColumn<QByteArray>("name"); // as the file system holds it
        QTest::addColumn<bool>("loaded");     // or else imported
        QTest::newRow("word file") << "two.dat" << QByteArray("list.dat") << true;
        QTest::newRow("KVTML named .dat")
            << "formats/version1.kvtml" << QByteArray("list.dat") << false;
        QTest::newRow("KVTML with a name in Latin-1")
            << "formats/version1.kvtml" << QByteArray("caf\xe9.kvtml") << false;
        QTest::newRow("word file with a name in Latin-1")
            << "two.dat" << QByteArray("caf\xe9.dat") << true;
    }
    void commandLineImportsByContent()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, fixture);
        QFETCH(QByteArray, name);
        QFETCH(bool, loaded);
        Fixture f;
        // Written by the name's bytes: such a name is no UTF-8, and the
        // program names it as the file system does.
        const QString path = fileNameFromBytes(fileNameBytes(f.dir.path()) + '/' + name);
        const QByteArray bytes = readBytes(testDataPath(fixture));
        const int fd = ::open(fileNameBytes(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        f.imports.openWhenStarted(f.main, f.files, path);
        if (!loaded)
            f.dialogs.answers = {A::Ok}; // what the import brought in
        f.main.startUp();
        QCoreApplication::processEvents();
        QCOMPARE(f.state.wordCount(), 0);
        static_cast<ManualTicker*>(f.main.startupNotice()->Timer1)->tick();
        QCoreApplication::processEvents();
        QVERIFY(f.state.wordCount() > 0);
        QCOMPARE(f.state.filePath, loaded ? path : QString());
        QCOMPARE(f.state.isSaved, loaded);
    }
};

QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
