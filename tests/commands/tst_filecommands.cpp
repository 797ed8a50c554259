#include "TestData.h"
#include "commands/Caption.h"
#include "commands/FileCommands.h"
#include "commands/ListLanguagesCommand.h"
#include "commands/PriorityFile.h"
#include "model/AppState.h"
#include "support/KilledSave.h"
#include "support/LoadFailures.h"
#include "support/RecordingCaption.h"
#include "support/RecordingDialogs.h"
#include "support/WordLists.h"
#include "wordfile/UnfinishedSave.h"
#include "wordfile/WordFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <QTest>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using A = Dialogs::Answer;
using O = CommandOutcome;

namespace {

const QString saveFirst = QStringLiteral("Do you want to save the old file first?");
const QString addWords =
    QStringLiteral("Do you want to add the already entered words to the new file?");
const QString overwrite = QStringLiteral("Do you really want to overwrite the file?");
const QString deleteAll = QStringLiteral("Do you want to delete all words without saving?");

QString cutOffQuestion(const QString& path, const QString& damagedCopy, const QString& oldCopy)
{
    return QStringLiteral("A save of %1 was cut off before it was finished, so the file may be "
                          "damaged: it may miss words or hold some twice. Its words from before "
                          "that save were kept. Do you want to put them back into the file? Yes "
                          "puts them back and keeps what the file holds now in %2. No leaves the "
                          "file as it is and keeps the words from before that save in %3. Cancel "
                          "changes nothing for now: Lexiprobe asks again when it next starts or "
                          "opens this file.")
        .arg(path, damagedCopy, oldCopy);
}

QString cutFileReport(const QString& path, const QString& oldCopy)
{
    return QStringLiteral("%1 was damaged when a save of it was cut off before it was finished, "
                          "and was left as it is: it may miss words or hold some twice. Its words "
                          "from before that save are in %2. Check the words, then save the list "
                          "to make the file whole again.")
        .arg(path, oldCopy);
}

// Saving where the first write fails for a full disk, and later ones work.
int failingWrites = 0;
ssize_t writeUnlessFull(int fd, const void* data, size_t size)
{
    if (failingWrites > 0) {
        --failingWrites;
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// Saves `bytes` over `path` in place (the file has a second name, so it is
// not replaced) in a child process that is killed half way through the
// write of the file, after the old contents are kept.
void cutOffSave(const QString& path, const QByteArray& bytes)
{
    QCOMPARE(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".link").constData()),
        0);
    QVERIFY(saveKilledHalfWay(path, bytes));
}

// What one start of the program has: its list, its questions, its commands.
struct Session {
    AppState state;
    RecordingDialogs dialogs;
    RecordingCaption caption;
    FileCommands commands{state, dialogs, caption};
};

struct Fixture {
    QTemporaryDir dir;
    // The records of unfinished saves are the test's own.
    QTemporaryDir stateHome;
    bool stateHomeSet = qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    AppState state;
    RecordingDialogs dialogs;
    RecordingCaption caption;
    FileCommands commands{state, dialogs, caption};

    QString copyOf(const QString& fixture) { return copyFixture(fixture, dir.path()); }
    void addWord(const QString& foreign, qint16 priority = 5)
    {
        state.mainList << wordEntry(priority, foreign);
    }
    QStringList foreignWords() const { return ::foreignWords(state.mainList); }

    // A copy of three.dat (its contents in `old`) whose save in place of 201
    // entries (`meant`) was cut off in the middle of a record.
    QString path;
    QByteArray old;
    QByteArray meant;
    // Three words in `three.dat`, in Windows-1252 or, with `greek`, in
    // UTF-8; then a save of 201 words over them is cut off half way.
    void cutOffThree(bool greek = false)
    {
        path = copyOf("three.dat");
        if (greek) {
            const QString alpha = QStringLiteral(u"άλφα");
            QVERIFY(writeWordFile(QList<WordEntry>(3, wordEntry(5, alpha)), path).ok());
        }
        old = readBytes(path);
        QVERIFY(encodeWordFile(QList<WordEntry>(201), allEntries, meant).ok());
        cutOffSave(path, meant);
        QVERIFY(readBytes(path) != old && readBytes(path) != meant);
    }
};

// The languages of word files kept in memory, as the settings keep them:
// languages none of which is known forget the file's.
class MapMemory : public LanguageMemory {
public:
    QHash<QString, ListLanguages> kept;
    QStringList remembered; // the paths, in the order they were kept

    ListLanguages recall(const QString& path) const override { return kept.value(path); }
    void remember(const QString& path, const ListLanguages& languages) override
    {
        remembered << path;
        if (languages.known())
            kept.insert(path, languages);
        else
            kept.remove(path);
    }
};

// What the first save of "two.dat" in the newer kind of word file says,
// for a list holding `beyond`.
QString nowUtf8Message(const QString& beyond)
{
    return QStringLiteral("\"two.dat\" now holds characters such as \"%1\" that an older word "
                          "file cannot store, as it holds only Western European letters, so it "
                          "was saved as the newer kind of word file, which holds the letters of "
                          "every language. Lexiprobe reads it as before; programs that read only "
                          "older word files show those characters wrongly.")
        .arg(beyond);
}

ListLanguages languagesOf(const char* foreign, const char* translation = "")
{
    ListLanguages languages;
    languages.foreign = {QString::fromUtf8(foreign), {}};
    languages.translations[0] = {QString::fromUtf8(translation), {}};
    return languages;
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void loadReplacesAnEmptyList()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString path = f.copyOf("three.dat");
        f.dialogs.chosenFiles = {path};
        QCOMPARE(f.commands.load(), O::Ended);

        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
        const auto& request = f.dialogs.fileRequests.first();
        QCOMPARE(request.save, false);
        const QList<Dialogs::FileFilter> filters{{"Data Files (*.dat)", "*.dat"},
                                                 {"All Files (*.*)", "*.*"}};
        QCOMPARE(request.dialog.filters, filters);
        QCOMPARE(request.dialog.selectedFilter, 0);
        QCOMPARE(f.state.wordCount(), 3);
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.state.browsePos, 1);
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: three.dat"));

        QCOMPARE(f.dialogs.busyDepth, 0);
    }

    void loadMergesAndSaveWritesAll()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        for (const char* w : {"a", "b", "c"})
            f.addWord(w);
        const QString path = f.copyOf("two.dat");
        f.dialogs.answers = {A::Yes};
        f.dialogs.chosenFiles = {path};
        f.commands.load();

        QCOMPARE(f.dialogs.messageTexts(), QStringList{addWords});
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::No);
        QCOMPARE(f.foreignWords(), (QStringList{"a", "b", "c", "uno", "dos"}));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: two.dat"));

        QCOMPARE(f.commands.save(), O::Ended);

        QCOMPARE(f.state.isSaved, true);
        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back.size(), 5);
        QCOMPARE(entryAt(back, 5).foreign, QStringLiteral("dos"));
    }

    // A Windows-1252 file stays so until a word needs more: that save writes
    // UTF-8 after the mark and says so, once; the file then stays UTF-8.
    void aWindows1252FileTurnsUtf8OnlyWhenItMust()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString path = f.copyOf("two.dat");
        QCOMPARE(f.commands.open(path), O::Ended);
        QCOMPARE(f.state.encoding, TextEncoding::Windows1252);

        f.addWord(QStringLiteral(u"café"));
        f.state.isSaved = false;
        QCOMPARE(f.commands.save(), O::Ended);
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY(readBytes(path).startsWith("4,\"uno\""));

        f.addWord(QStringLiteral(u"καλημέρα"));
        f.state.isSaved = false;
        f.dialogs.answers = {A::Ok};
        QCOMPARE(f.commands.save(), O::Ended);
        QCOMPARE(f.dialogs.messageTexts(), QStringList{nowUtf8Message(QStringLiteral(u"κ"))});
        QCOMPARE(f.state.encoding, TextEncoding::Utf8);
        QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF"
                                           "4,\"uno\""));

        entryAt(f.state.mainList, 4).foreign = QStringLiteral("plain");
        f.state.isSaved = false;
        f.dialogs.shown.clear();
        QCOMPARE(f.commands.save(), O::Ended);
        QVERIFY(f.dialogs.shown.isEmpty());                  // told once
        QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF")); // and UTF-8 it stays
        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back, f.state.mainList);

        // Loaded again, it is known as UTF-8.
        f.commands.newList(NewAsks::WhenWordsUnsaved);
        QCOMPARE(f.commands.open(path), O::Ended);
        QCOMPARE(f.state.encoding, TextEncoding::Utf8);
    }

    // The change to UTF-8 is told when the save works only on a second try
    // after "Disk is full. Continue?", and by Save Priority written over the
    // open file; the list then knows its file as UTF-8.
    void theChangeToUtf8IsToldAfterARetryAndBySavePriority_data()
    {
        QTest::addColumn<bool>("priority");
        QTest::newRow("Save, after a full disk") << false;
        QTest::newRow("Save Priority over the open file") << true;
    }
    void theChangeToUtf8IsToldAfterARetryAndBySavePriority()
    {
        REQUIRE_TEST_DATA();
        QFETCH(bool, priority);
        SaveCalls calls = SaveCalls::system();
        calls.write = writeUnlessFull;
        failingWrites = priority ? 0 : 1;
        Fixture f;
        f.commands.setSaveCalls(calls);
        const QString path = f.copyOf("two.dat");
        QCOMPARE(f.commands.open(path), O::Ended);
        f.addWord(QStringLiteral(u"ёж"), 4);
        f.state.isSaved = false;
        if (priority) {
            f.dialogs.answers = {A::Yes, A::Ok, A::No}; // overwrite; told; keep the words
            f.dialogs.chosenFiles = {path};
            QCOMPARE(
                savePriorityFile(f.state, 4, f.dialogs, f.caption, f.commands.saveDialog(), calls),
                O::Ended);
        } else {
            f.dialogs.answers = {A::Yes, A::Ok}; // continue; told
            QCOMPARE(f.commands.save(), O::Ended);
        }
        QVERIFY2(f.dialogs.messageTexts().contains(nowUtf8Message(QStringLiteral(u"ё"))),
                 qPrintable(f.dialogs.messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(f.state.encoding, TextEncoding::Utf8);
        QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF"));
    }

    // A word file's languages are kept outside it: a file read takes the
    // ones kept for it, and a file written keeps the list's.
    void languagesGoWithTheWordFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        MapMemory memory;
        f.commands.setLanguageMemory(memory);
        const QString three = f.copyOf("three.dat");
        const QString two = f.copyOf("two.dat");
        memory.kept.insert(three, languagesOf("Russian", "German"));

        // Load: the file's languages, and the file is the most recent.
        f.dialogs.chosenFiles = {three};
        f.commands.load();
        QCOMPARE(f.state.languages, languagesOf("Russian", "German"));
        QCOMPARE(memory.remembered, QStringList{three});

        // Another file with none kept: the list has none.
        f.state.isSaved = true;
        f.dialogs.answers = {A::No}; // not merged
        QCOMPARE(f.commands.load(two), O::Ended);
        QVERIFY(!f.state.languages.known());
        QCOMPARE(memory.remembered, QStringList{three});

        // Save As: the new file keeps the list's languages, the old its own.
        setLanguages(f.state, languagesOf("Greek"));
        const QString copy = f.dir.filePath("copy.dat");
        f.dialogs.chosenFiles = {copy};
        QCOMPARE(f.commands.saveAs(), O::Ended);
        QCOMPARE(memory.kept.value(copy), languagesOf("Greek"));
        QCOMPARE(memory.kept.value(three), languagesOf("Russian", "German"));

        // A list of no known languages saved over a file forgets the file's.
        setLanguages(f.state, {});
        f.dialogs.answers = {A::Yes};
        f.dialogs.chosenFiles = {three};
        QCOMPARE(f.commands.saveAs(), O::Ended);
        QVERIFY(!memory.kept.contains(three));

        // Merged into a file with none kept, the list keeps its own, stored
        // for that file only when saved there; a file with languages gives
        // its own.
        memory.kept.insert(two, languagesOf("Italian"));
        setLanguages(f.state, languagesOf("Greek"));
        f.state.isSaved = true;
        f.dialogs.answers = {A::Yes};
        f.commands.load(three);
        QCOMPARE(f.state.languages, languagesOf("Greek"));
        QVERIFY(!memory.kept.contains(three));
        f.state.isSaved = true;
        f.dialogs.answers = {A::Yes};
        f.commands.load(two);
        QCOMPARE(f.state.languages, languagesOf("Italian"));

        // A file opened at start takes its languages as Load does.
        Fixture started;
        started.commands.setLanguageMemory(memory);
        QVERIFY(started.commands.openWithoutQuestions(two));
        QCOMPARE(started.state.languages, languagesOf("Italian"));
    }

    // File > Languages…: the dialog shows the list's languages; OK takes
    // the chosen ones, kept at once for the list's file, and changes neither
    // a word nor whether the list is saved.
    void choosingLanguages_data()
    {
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("isSaved");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a file: kept at once") << "/w/list.dat" << true << true << true;
        QTest::newRow("an unsaved list of a file") << "/w/list.dat" << false << true << true;
        QTest::newRow("no file: kept until saved") << "" << false << true << false;
        QTest::newRow("Cancel") << "/w/list.dat" << true << false << false;
    }
    void choosingLanguages()
    {
        QFETCH(QString, filePath);
        QFETCH(bool, isSaved);
        QFETCH(bool, ok);
        QFETCH(bool, kept);
        Fixture f;
        MapMemory memory;
        f.addWord("casa");
        f.state.filePath = filePath;
        f.state.isSaved = isSaved;
        f.state.languages = languagesOf("Spanish");
        const ListLanguages chosen = languagesOf("Spanish", "English");
        f.dialogs.chosenLanguages = {ok ? std::optional(chosen) : std::nullopt};

        QCOMPARE(chooseListLanguages(f.state, f.dialogs, memory), ok);
        QCOMPARE(f.dialogs.languageRequests, QList<ListLanguages>{languagesOf("Spanish")});
        QCOMPARE(f.state.languages, ok ? chosen : languagesOf("Spanish"));
        QCOMPARE(f.state.isSaved, isSaved);
        QCOMPARE(f.foreignWords(), QStringList{"casa"});
        QCOMPARE(memory.kept.value(filePath), kept ? chosen : ListLanguages());
    }

    // The question comes only where there is something to save: words, or
    // an open file whose words were all deleted.
    void saveFirstQuestion_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("asks");
        QTest::newRow("unsaved words") << 2 << "" << true;
        QTest::newRow("an open file emptied") << 0 << "/w/a.dat" << true;
        QTest::newRow("after a failed load: nothing") << 0 << "" << false;
    }

    void saveFirstQuestion()
    {
        QFETCH(int, words);
        QFETCH(QString, filePath);
        QFETCH(bool, asks);
        Fixture f;
        for (int i = 0; i < words; ++i)
            f.addWord("w");
        f.state.filePath = filePath;
        f.state.isSaved = false;
        f.dialogs.answers = asks ? QList<A>{A::No, A::No} : QList<A>{};
        if (words == 0)
            f.dialogs.answers = asks ? QList<A>{A::No} : QList<A>{};
        f.dialogs.chosenFiles = {std::nullopt};
        f.commands.load();
        QCOMPARE(f.dialogs.messageTexts().contains(saveFirst), asks);
    }

    void yesToSaveFirstChangesNothing()
    {
        Fixture f;
        f.addWord("x");
        f.state.isSaved = false;
        f.dialogs.answers = {A::Yes};
        QCOMPARE(f.commands.load(), O::Kept);
        QCOMPARE(f.dialogs.messageTexts(), QStringList{saveFirst});
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::Yes);
        QVERIFY(f.dialogs.fileRequests.isEmpty());
        QCOMPARE(f.state.wordCount(), 1);
        QCOMPARE(f.state.isSaved, false);
    }

    void cancelledOpenDialogReturnsToIdle()
    {
        Fixture f;
        f.addWord("x");
        f.dialogs.answers = {A::No}; // no merge
        f.dialogs.chosenFiles = {std::nullopt};
        QCOMPARE(f.commands.load(), O::Ended); // idle mode again, nothing changed
        QCOMPARE(f.state.wordCount(), 1);

        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3:"));
    }

    void damagedFileEmptiesTheReplacedList()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.addWord("x");
        f.state.filePath = "/w/old.dat";
        f.dialogs.answers = {A::No, A::Ok};
        f.dialogs.chosenFiles = {f.copyOf("three-extra-line-end.dat")};
        QCOMPARE(f.commands.load(), O::Ended);

        QCOMPARE(f.dialogs.messageTexts().size(), 2);
        QVERIFY(f.dialogs.messageTexts().last().startsWith(
            "It seems that the content of the file is "));
        QCOMPARE(f.state.wordCount(), 0);
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: "));

        QCOMPARE(f.dialogs.busyDepth, 0);
    }

    void failedMergeLeavesTheList_data() { addLoadFailureRows(); }

    void failedMergeLeavesTheList()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, file);
        Fixture f;
        f.addWord("kept");
        f.dialogs.answers = {A::Yes, A::Ok};
        f.dialogs.chosenFiles = {file == "gone.dat" ? f.dir.filePath(file) : f.copyOf(file)};
        f.commands.load();
        QTEST(f.dialogs.messageTexts().last(), "message");
        QCOMPARE(f.foreignWords(), QStringList{"kept"});
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
    }

    void mergeBeyondTheWordLimitIsRefused()
    {
        Fixture f;
        const QByteArray record = "5,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        const QString path = f.dir.filePath("full.dat");
        QVERIFY(writeBytes(path, record.repeated(maxWords)));
        f.addWord("one more");
        f.dialogs.answers = {A::Yes, A::Ok};
        f.dialogs.chosenFiles = {path};
        f.commands.load();
        QCOMPARE(f.dialogs.messageTexts().last(),
                 QStringLiteral("The two lists together would hold more than 32767 words."));
        QCOMPARE(f.state.wordCount(), 1);
    }

    void dialogsProposeTheLastChoice()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        const QString first = f.copyOf("three.dat");
        f.dialogs.chosenFiles = {first, std::nullopt};
        f.commands.load();
        f.dialogs.answers = {A::No}; // the words of the first load are not merged
        f.commands.load();
        QCOMPARE(f.dialogs.fileRequests.size(), 2);
        QCOMPARE(f.dialogs.fileRequests[1].dialog.fileName, first);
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
        f.dialogs.answers = {A::No};
        f.dialogs.chosenFiles = {existing, other};
        f.commands.saveAs();
        QCOMPARE(f.dialogs.messageTexts(), QStringList{overwrite});
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::No);
        QCOMPARE(f.dialogs.fileRequests.size(), 2);
        QCOMPARE(f.dialogs.fileRequests[1].dialog.fileName, existing);
        QCOMPARE(readBytes(existing), readBytes(testDataPath("two.dat")));
        QCOMPARE(f.state.filePath, other);
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: other.dat"));

        // Yes overwrites, also the open file itself.
        f.addWord("second");
        f.state.isSaved = false;
        f.dialogs.answers = {A::Yes};
        f.dialogs.chosenFiles = {other};
        f.commands.saveAs();
        QList<WordEntry> back;
        QVERIFY(readWordFile(other, back).ok());
        QCOMPARE(back.size(), 2);
    }

    void cancelAfterDecliningKeepsEverything()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.addWord("new");
        f.state.isSaved = false;
        f.state.filePath = "/w/open.dat";
        f.caption.caption = captionFor(f.state.filePath);
        f.dialogs.answers = {A::No};
        f.dialogs.chosenFiles = {f.copyOf("two.dat"), std::nullopt};
        QCOMPARE(f.commands.saveAs(), O::Ended); // declined, then cancelled: idle mode again
        QCOMPARE(f.state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: open.dat"));
        QCOMPARE(readBytes(f.dir.filePath("two.dat")), readBytes(testDataPath("two.dat")));
    }

    void saveWithoutAFileActsAsSaveAs()
    {
        Fixture f;
        f.addWord("casa");
        f.state.isSaved = false;
        const QString path = f.dir.filePath("new.dat");
        f.dialogs.chosenFiles = {path};
        QCOMPARE(f.commands.save(), O::Ended);
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
        QCOMPARE(f.dialogs.fileRequests.first().save, true);
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(readBytes(path), QByteArray("5,\"casa\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        QCOMPARE(f.state.isSaved, true);
    }

    void saveProposesTheOpenFile()
    {
        REQUIRE_TEST_DATA();
        Fixture f;
        f.state.filePath = f.copyOf("two.dat");
        f.addWord("x");
        f.state.isSaved = false;
        QCOMPARE(f.commands.save(), O::Ended);
        QCOMPARE(f.commands.saveDialog().proposedName(), f.state.filePath);
        QCOMPARE(f.dialogs.calls, (QStringList{"busy", "idle"}));
    }

    void failedSaveIsReportedAndDetaches_data()
    {
        QTest::addColumn<QString>("foreign");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "casa"
                                        << "That path doesn't exist.";
    }

    void failedSaveIsReportedAndDetaches()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, foreign);
        Fixture f;
        f.state.filePath = f.dir.filePath("gone/x.dat");
        f.addWord(foreign);
        f.state.isSaved = false;
        f.dialogs.answers = {A::Ok};
        QCOMPARE(f.commands.save(), O::SaveFailed);
        QCOMPARE(f.dialogs.messageTexts(), QStringList{"That path doesn't exist."});
        QVERIFY(f.state.filePath.isEmpty());
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(f.dialogs.busyDepth, 0);
    }

    // A text the file cannot hold: nothing is written, the place is named,
    // and the list stays tied to its file.
    void unstorableTextIsNamedAndKeepsTheFile_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save") << false;
        QTest::newRow("Save As another file") << true;
    }

    void unstorableTextIsNamedAndKeepsTheFile()
    {
        REQUIRE_TEST_DATA();
        QFETCH(bool, saveAs);
        Fixture f;
        f.state.filePath = f.copyOf("two.dat");
        f.caption.caption = captionFor(f.state.filePath);
        f.addWord("uno");
        f.addWord("dos");
        entryAt(f.state.mainList, 2).translation1 = QStringLiteral("say \"hi\"");
        f.state.isSaved = false;
        f.dialogs.answers = {A::Ok};
        if (saveAs)
            f.dialogs.chosenFiles = {f.dir.filePath("other.dat")};
        QCOMPARE(saveAs ? f.commands.saveAs() : f.commands.save(), O::SaveFailed);
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList{"The first translation of entry 2 holds a character that a word file "
                             "cannot store: \"."});
        QCOMPARE(f.state.filePath, f.dir.filePath("two.dat"));
        QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: two.dat"));
        QCOMPARE(f.state.isSaved, false);
        QCOMPARE(readBytes(f.dir.filePath("two.dat")), readBytes(testDataPath("two.dat")));
        QVERIFY(!QFile::exists(f.dir.filePath("other.dat")));
    }

    // The file is in place but the folder could not be synced: the save
    // counts, and the user is told it may not be on the disk yet.
    void unconfirmedSaveIsToldAndCounts()
    {
        static const auto failingFolderSync = [](int) {
            errno = EIO;
            return -1;
        };
        SaveCalls calls = SaveCalls::system();
        calls.syncFolder = failingFolderSync;
        Fixture f;
        f.commands.setSaveCalls(calls);
        f.addWord("casa");
        f.state.isSaved = false;
        const QString path = f.dir.filePath("new.dat");
        f.dialogs.chosenFiles = {path};
        f.dialogs.answers = {A::Ok};
        QCOMPARE(f.commands.save(), O::Ended);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QVERIFY(f.dialogs.messageTexts().first().startsWith(
            "The file was saved, but the system did not confirm"));
        QCOMPARE(f.state.isSaved, true);
        QCOMPARE(f.state.filePath, path);
        QCOMPARE(readBytes(path), QByteArray("5,\"casa\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    }

    // "Disk is full. Continue?": Yes tries the same save again, No and
    // Cancel end it with the list detached and the file as it was.
    void diskFullOffersToTryAgain_data()
    {
        QTest::addColumn<bool>("priority");
        QTest::addColumn<A>("answer");
        QTest::newRow("Save, Yes") << false << A::Yes;
        QTest::newRow("Save, No") << false << A::No;
        QTest::newRow("Save, Cancel") << false << A::Cancel;
        QTest::newRow("Save Priority, Yes") << true << A::Yes;
        QTest::newRow("Save Priority, No") << true << A::No;
    }

    void diskFullOffersToTryAgain()
    {
        REQUIRE_TEST_DATA();
        QFETCH(bool, priority);
        QFETCH(A, answer);
        SaveCalls calls = SaveCalls::system();
        calls.write = writeUnlessFull;
        failingWrites = 1;
        Fixture f;
        f.commands.setSaveCalls(calls);
        const QString path = f.copyOf("two.dat");
        f.state.filePath = path;
        f.addWord("casa", 3);
        f.state.isSaved = false;
        f.dialogs.answers = {answer};
        O outcome;
        if (priority) {
            if (answer == A::Yes)
                f.dialogs.answers.append(A::No); // keep the words of the priority
            f.dialogs.chosenFiles = {f.dir.filePath("three.dat")};
            outcome =
                savePriorityFile(f.state, 3, f.dialogs, f.caption, f.commands.saveDialog(), calls);
        } else {
            outcome = f.commands.save();
        }
        const QString target = priority ? f.dir.filePath("three.dat") : path;
        QCOMPARE(f.dialogs.messageTexts().first(), QStringLiteral("Disk is full. Continue?"));
        QCOMPARE(f.dialogs.messages().first().title, QStringLiteral("Disk Error"));
        const QByteArray written = "3,\"casa\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        if (answer == A::Yes) {
            // Saved after all: the list is tied to its file as after a save
            // that worked at once.
            QCOMPARE(outcome, O::Ended);
            QCOMPARE(readBytes(target), written);
            QCOMPARE(f.state.filePath, path);
            QCOMPARE(f.state.isSaved, !priority);
            QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: two.dat"));
        } else {
            QCOMPARE(outcome, O::SaveFailed);
            QCOMPARE(f.dialogs.shown.size(), 1);
            QVERIFY(f.state.filePath.isEmpty());
            QCOMPARE(f.state.isSaved, false);
            QCOMPARE(readBytes(path), readBytes(testDataPath("two.dat")));
            QVERIFY(!QFile::exists(f.dir.filePath("three.dat")));
        }
        QCOMPARE(f.dialogs.busyDepth, 0);
    }

    // A save of a file written in place that was cut off: at the next
    // start, or when the file is loaded, the old words are offered back.
    // Whatever the answer, no words are deleted: Yes keeps what the file
    // held in a copy, No keeps the old words in a copy, and Esc leaves the
    // file, both copies and the record for the question to come again.
    void cutOffSaveIsOfferedBack_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<A>("answer");
        QTest::addColumn<bool>("greek");
        for (const bool atStart : {false, true}) {
            for (const auto& [answer, name] : {std::pair{A::Yes, "Yes"}, std::pair{A::No, "No"},
                                               std::pair{RecordingDialogs::escape, "Esc"}})
                QTest::addRow("%s, %s", atStart ? "start" : "Load", name)
                    << atStart << answer << false;
        }
        QTest::newRow("a UTF-8 file, Load, Yes") << false << A::Yes << true;
        QTest::newRow("a UTF-8 file, start, Yes") << true << A::Yes << true;
    }

    void cutOffSaveIsOfferedBack()
    {
        REQUIRE_TEST_DATA();
        QFETCH(bool, atStart);
        QFETCH(A, answer);
        QFETCH(bool, greek);
        Fixture f;
        f.cutOffThree(greek);
        const auto& [path, old, bytes] = std::tie(f.path, f.old, f.meant);

        const QByteArray cut = readBytes(path);
        const QString damagedCopy = f.dir.filePath("three (damaged).dat");
        const QString oldCopy = f.dir.filePath("three (before cut-off save).dat");

        f.dialogs.answers = {answer};
        if (!atStart && answer == A::No)
            f.dialogs.answers.append(A::Ok); // the damaged file is reported
        if (!atStart)
            f.dialogs.chosenFiles = {path};
        const O outcome = atStart ? f.commands.offerUnfinishedSaves() : f.commands.load();

        QCOMPARE(f.dialogs.messages().first().text, cutOffQuestion(path, damagedCopy, oldCopy));
        QCOMPARE(f.dialogs.messages().first().title, QStringLiteral("Lexiprobe 2.3"));
        QCOMPARE(f.dialogs.messages().first().icon, Dialogs::Icon::Question);
        QCOMPARE(f.dialogs.messages().first().buttons, Dialogs::Buttons::YesNoCancel);
        QCOMPARE(f.dialogs.messages().first().defaultButton, A::Yes);
        if (answer == A::Yes) {
            QCOMPARE(outcome, O::Ended);
            QCOMPARE(readBytes(path), old);
            QCOMPARE(readBytes(path + ".link"), old); // still one file under two names
            QCOMPARE(readBytes(damagedCopy), cut);    // what it held is not lost either
            QVERIFY(!QFile::exists(oldCopy));         // its words are in the file again
            QCOMPARE(f.state.wordCount(), 3);
            QCOMPARE(f.state.filePath, path);
            QCOMPARE(f.state.isSaved, true);
            QCOMPARE(f.state.encoding, greek ? TextEncoding::Utf8 : TextEncoding::Windows1252);
            if (greek)
                QCOMPARE(entryAt(f.state.mainList, 3).foreign, QStringLiteral(u"άλφα"));
            QVERIFY(findUnfinishedSaves().isEmpty());
        } else if (answer == A::No) {
            // As the question said: the file as it is, the old words beside it.
            QCOMPARE(outcome, atStart ? O::Kept : O::Ended);
            QCOMPARE(readBytes(path), cut);
            QCOMPARE(readBytes(oldCopy), old);
            QVERIFY(!QFile::exists(damagedCopy)); // the file itself holds the same
            QCOMPARE(f.state.wordCount(), 0);
            QVERIFY(findUnfinishedSaves().isEmpty());
        } else {
            // Nothing changed and nothing read; the next start asks again,
            // naming the same copies, and Yes then puts the words back.
            QCOMPARE(outcome, atStart ? O::Kept : O::Ended);
            QCOMPARE(readBytes(path), cut);
            QCOMPARE(readBytes(damagedCopy), cut);
            QCOMPARE(readBytes(oldCopy), old);
            QCOMPARE(f.state.wordCount(), 0);
            QCOMPARE(findUnfinishedSaves().size(), 1);

            Session next;
            next.dialogs.answers = {A::Yes};
            QCOMPARE(next.commands.offerUnfinishedSaves(), O::Ended);
            QCOMPARE(next.dialogs.messageTexts(),
                     QStringList{cutOffQuestion(path, damagedCopy, oldCopy)});
            QCOMPARE(readBytes(path), old);
            QCOMPARE(next.state.wordCount(), 3);
            QVERIFY(findUnfinishedSaves().isEmpty());
        }
        QCOMPARE(f.dialogs.busyDepth, 0);
    }

    // After No, the file the cut left may read as a list. Each Load of it,
    // at any later start, says it is cut and offers Save; once a save has
    // written it whole, even with the same bytes, or another program has
    // rewritten it, it loads as any file.
    void cutFileIsSaidToBeCutUntilSavedWhole_data()
    {
        QTest::addColumn<bool>("savedHere");
        QTest::newRow("saved by Save") << true;
        QTest::newRow("rewritten by another program") << false;
    }

    void cutFileIsSaidToBeCutUntilSavedWhole()
    {
        QFETCH(bool, savedHere);
        Fixture f;
        const QString path = f.dir.filePath("words.dat");
        const QString oldCopy = f.dir.filePath("words (before cut-off save).dat");
        // Texts of one length: whatever place the cut is at, the file reads.
        QByteArray old, meant;
        QVERIFY(
            encodeWordFile(QList<WordEntry>(40, wordEntry(3, QString(50, u'a'))), allEntries, old)
                .ok());
        QVERIFY(
            encodeWordFile(QList<WordEntry>(40, wordEntry(3, QString(50, u'b'))), allEntries, meant)
                .ok());
        QVERIFY(writeBytes(path, old));
        cutOffSave(path, meant);
        const QByteArray cut = readBytes(path);
        QVERIFY(cut != old && cut != meant);

        f.dialogs.answers = {A::No};
        QCOMPARE(f.commands.offerUnfinishedSaves(), O::Kept);
        QCOMPARE(readBytes(oldCopy), old);

        for (int start = 1; start <= 2; ++start) {
            Session s;
            s.dialogs.answers = {A::Ok};
            s.dialogs.chosenFiles = {path};
            QCOMPARE(s.commands.load(), O::Ended);
            QCOMPARE(s.dialogs.messageTexts(), QStringList{cutFileReport(path, oldCopy)});
            QCOMPARE(s.dialogs.messages().first().icon, Dialogs::Icon::Exclamation);
            QCOMPARE(s.dialogs.messages().first().buttons, Dialogs::Buttons::Ok);
            QCOMPARE(s.state.wordCount(), 40);
            QCOMPARE(s.state.filePath, path);
            QCOMPARE(s.state.isSaved, false);
            // Opening it at start goes the way of the report too.
            QVERIFY(!s.commands.openWithoutQuestions(path));
            if (start == 2 && savedHere) {
                QCOMPARE(s.commands.save(), O::Ended);
                QCOMPARE(readBytes(path), cut); // the words as read, written whole
            }
        }
        if (!savedHere) {
            QFile file(path); // in place, as a copy over it writes it
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(old), old.size());
        }

        Session saved;
        saved.dialogs.chosenFiles = {path};
        QCOMPARE(saved.commands.load(), O::Ended);
        QVERIFY(saved.dialogs.shown.isEmpty());
        QCOMPARE(saved.state.wordCount(), 40);
        QCOMPARE(saved.state.isSaved, true);
        QCOMPARE(readBytes(oldCopy), old); // the old words stay where they were kept
        QCOMPARE(QDir(f.stateHome.filePath("lexiprobe")).entryList(QDir::Files),
                 QStringList{}); // nothing left to remember
    }

    // After a save was cut off, the file was replaced by a newer one (a
    // backup restored, a sync tool's copy, the same file rewritten) or
    // removed. Enter at the next start, or a Load of it, never writes over
    // what is there: the old words go into a copy beside it, and the message
    // names it.
    void newerFileIsNeverWrittenOver_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<QString>("afterwards");
        for (const bool atStart : {true, false}) {
            for (const char* afterwards : {"renamed over", "rewritten", "deleted"}) {
                if (!atStart && qstrcmp(afterwards, "deleted") == 0)
                    continue; // nothing to load
                QTest::addRow("%s, %s", atStart ? "start" : "Load", afterwards)
                    << atStart << QString::fromLatin1(afterwards);
            }
        }
    }

    void newerFileIsNeverWrittenOver()
    {
        REQUIRE_TEST_DATA();
        QFETCH(bool, atStart);
        QFETCH(QString, afterwards);
        Fixture f;
        f.cutOffThree();
        const auto& [path, old, bytes] = std::tie(f.path, f.old, f.meant);
        // A newer version: a word more, of a size the cut could have left.
        const QByteArray newer = old + "2,\"gato\",\"cat\",\"\",\"\",\"\",\"\",\"\"\r\n";
        QVERIFY(newer.size() < bytes.size());
        if (afterwards == QLatin1String("renamed over")) {
            QVERIFY(writeBytes(path + ".new", newer));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(path + ".new", path));
        } else if (afterwards == QLatin1String("rewritten")) {
            QFile file(path); // the same file, as a copy over it writes it
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(newer), newer.size());
        } else {
            QVERIFY(QFile::remove(path));
        }
        const bool gone = afterwards == QLatin1String("deleted");

        f.dialogs.answers = {A::Ok};
        if (!atStart)
            f.dialogs.chosenFiles = {path};
        const O outcome = atStart ? f.commands.offerUnfinishedSaves() : f.commands.load();

        const QString copy = f.dir.filePath("three (before cut-off save).dat");
        QCOMPARE(f.dialogs.messageTexts(),
                 QStringList{QStringLiteral("A save of %1 was cut off before it was finished, "
                                            "but the file %2. Its words from before that save "
                                            "were kept in %3.")
                                 .arg(path,
                                      gone ? "has since been moved or deleted"
                                           : "has since been replaced, and was left as it is",
                                      copy)});
        QCOMPARE(f.dialogs.messages().first().title, QStringLiteral("Lexiprobe 2.3"));
        QCOMPARE(f.dialogs.messages().first().icon, Dialogs::Icon::Exclamation);
        QCOMPARE(f.dialogs.messages().first().buttons, Dialogs::Buttons::Ok);
        QCOMPARE(readBytes(copy), old);
        QCOMPARE(QFile::exists(path), !gone);
        if (!gone)
            QCOMPARE(readBytes(path), newer);
        if (atStart) {
            QCOMPARE(outcome, O::Kept); // nothing opened
            QCOMPARE(f.state.wordCount(), 0);
        } else {
            QCOMPARE(f.foreignWords().size(), 4); // the newer file
            QCOMPARE(f.foreignWords().last(), QStringLiteral("gato"));
        }
        QVERIFY(findUnfinishedSaves().isEmpty());
        QCOMPARE(f.dialogs.busyDepth, 0);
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
            if (asks)
                f.dialogs.answers = {answer};
            const O outcome = f.commands.newList(fromMenu ? NewAsks::WhenWordsUnsaved
                                                          : NewAsks::WhenListOrFileUnsaved);
            QCOMPARE(f.dialogs.messageTexts(), asks ? QStringList{deleteAll} : QStringList{});
            const bool emptied = !asks || answer == A::Yes;
            QCOMPARE(f.state.wordCount(), emptied ? 0 : words);
            QCOMPARE(f.state.filePath.isEmpty(), emptied || filePath.isEmpty());
            if (emptied) {
                QCOMPARE(f.state.isSaved, true);
                QCOMPARE(f.caption.caption, QStringLiteral("Lexiprobe 2.3: "));
                QCOMPARE(outcome, O::Ended);
            } else {
                QCOMPARE(outcome, O::Kept);
            }
        }
    }

    void captionFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("full path") << "/home/ana/Words/spanish.dat"
                                   << "Lexiprobe 2.3: spanish.dat";
        QTest::newRow("no file") << ""
                                 << "Lexiprobe 2.3: ";
        QTest::newRow("name with blanks") << "/w/my words.dat"
                                          << "Lexiprobe 2.3: my words.dat";
    }

    void captionFromPath()
    {
        QFETCH(QString, path);
        QTEST(captionFor(path), "caption");
    }
};

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
