/*
 * Tests the word store: where character cuts fall, the values a new or cleared state holds, the
 * priority census and the stop on a position outside the list. The slots build their lists with a
 * local helper that refills the state's main list. The bounds test runs this same executable again
 * as a child process, and main reads an environment variable to decide which role it plays. In the
 * child role it reads one position and does not run the tests.
 */
#include "model/AppState.h"
#include "model/CharacterCut.h"
#include "model/PriorityCensus.h"
#include "support/WordLists.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace {

// Replaces the main list with one entry per priority. Each entry's text is its 1-based place,
// taken from the size before the append, so {1, 2} gives "1" and "2".
void setMainList(AppState& state, const QList<qint16>& priorities)
{
    state.mainList.clear();
    for (qint16 p : priorities)
        state.mainList.append(wordEntry(p, QString::number(state.mainList.size() + 1)));
}

} // namespace

class TestWordStore : public QObject {
    Q_OBJECT

private slots:
    // A text cut at a limit keeps whole characters: the cut moves back to
    // the start of the character the limit falls into.
    void cutsNeverSplitACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");

        QTest::newRow("plain letters") << QStringLiteral("abcdef") << 3 << 3;
        QTest::newRow("shorter than the limit") << QStringLiteral("ab") << 5 << 2;
        // The hedgehog is a surrogate pair at units 2 and 3, so a limit of 3 falls inside it and
        // the cut moves back to 2.
        QTest::newRow("a surrogate pair") << QStringLiteral(u"ab🦔") << 3 << 2;
        QTest::newRow("after a surrogate pair") << QStringLiteral(u"ab🦔c") << 4 << 4;
        // The e at unit 3 and its accent at unit 4 form one character, so a limit of 4 moves back
        // to 3.
        QTest::newRow("a letter and its combining accent")
            << QStringLiteral(u"cafe\u0301s") << 4 << 3;
        // The a and both marks span units 1 to 3, so a limit of 3 moves back to 1.
        QTest::newRow("two combining marks") << QStringLiteral(u"xa\u0308\u0304y") << 3 << 1;
        // The flag is two surrogate pairs at units 1 to 4 and counts as one character.
        QTest::newRow("a flag of two regional indicators") << QStringLiteral(u"a🇩🇪") << 3 << 1;
        QTest::newRow("an emoji sequence joined by ZWJ") << QStringLiteral(u"a👩\u200D👧") << 4 << 1;
        QTest::newRow("a Devanagari syllable with its vowel sign")
            << QStringLiteral(u"नमस्ते") << 3 << 2;
        // The leading consonant, vowel and final consonant make one syllable at units 0 to 2, so a
        // limit of 2 keeps nothing.
        QTest::newRow("Hangul jamo of one syllable")
            << QStringLiteral(u"\u1112\u1161\u11ABx") << 2 << 0;
        QTest::newRow("a limit of nothing") << QStringLiteral("abc") << 0 << 0;
    }

    void cutsNeverSplitACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, kept);
        QCOMPARE(characterCut(text, limit), qsizetype(kept));
    }

    void startValues()
    {
        const AppState state;
        QCOMPARE(state.wordCount(), 0);
        QCOMPARE(state.browsePos, 0);
        // A new state counts as saved.
        QCOMPARE(state.isSaved, true);
        QVERIFY(state.filePath.isEmpty());
        QVERIFY(!vocabularyOpen(state));
        QVERIFY(!hasWords(state));
    }

    void clearListLeavesFileAndSavedState()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        state.browsePos = 2;
        state.filePath = QStringLiteral("/tmp/x.dat");
        state.isSaved = false;
        // Empties the words and resets the browse position, but keeps the file path and the
        // unsaved flag.
        clearList(state);
        QCOMPARE(state.wordCount(), 0);
        QCOMPARE(state.browsePos, 0);
        QCOMPARE(state.isSaved, false);
        QCOMPARE(state.filePath, QStringLiteral("/tmp/x.dat"));
        QVERIFY(vocabularyOpen(state)); // a file without words is still open
        QVERIFY(!hasWords(state));
    }

    void census_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("perPriority");

        // Counts for priorities 1 to 5: one 1, two 2s, one 3, no 4 and three 5s, with 7 in total.
        QTest::newRow("all priorities")
            << QList<qint16>{1, 2, 2, 3, 5, 5, 5} << 7 << QList<int>{1, 2, 1, 0, 3};
        // The values 0, 7 and -2 fall outside every bucket but still count in the total, so only
        // priority 4 gets a count of 1.
        QTest::newRow("outside 1..5 count in the total only")
            << QList<qint16>{0, 7, -2, 4} << 4 << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("no words") << QList<qint16>{} << 0 << QList<int>{0, 0, 0, 0, 0};
    }

    void census()
    {
        QFETCH(QList<qint16>, priorities);
        QFETCH(int, total);
        AppState state;
        setMainList(state, priorities);
        const PriorityCensus census = takeCensus(state.mainList);
        QCOMPARE(census.total, total);
        // Asking for allPriorities gives the total, not a bucket.
        QCOMPARE(census.of(allPriorities), total);
        QList<int> counts;
        for (int p = 1; p <= 5; ++p)
            counts << census.of(p);
        QTEST(counts, "perPriority");
        QCOMPARE(census.of(0), 0);
        QCOMPARE(census.of(7), 0);
    }

    // A position past the count is a fault of the caller; it must stop the
    // program with a message instead of reading or writing a wrong entry.
    void positionOutsideTheListEndsTheProgram_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("past the count") << 3;
        // Positions start at 1, so 0 is outside as well.
        QTest::newRow("zero") << 0;
    }

    void positionOutsideTheListEndsTheProgram()
    {
        QFETCH(int, position);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This variable is what makes the re-run executable take the child role in main.
        env.insert(QStringLiteral("LEXIPROBE_READ_POSITION"), QString::number(position));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // The child must abort, not return an exit code.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // For a list of two, the message must name the range 1..2.
        QVERIFY2(child.readAllStandardError().contains("outside 1..2"),
                 "no message names the fault");
    }
};

int main(int argc, char** argv)
{
    // The child of positionOutsideTheListEndsTheProgram: reads one position
    // of a list of two.
    if (qEnvironmentVariableIsSet("LEXIPROBE_READ_POSITION")) {
        AppState state;
        setMainList(state, {1, 2});
        // The entry's priority becomes the exit code. It would only be reached if the read did not
        // stop the program.
        return entryAt(state.mainList, qEnvironmentVariableIntValue("LEXIPROBE_READ_POSITION"))
            .priority;
    }
    QCoreApplication app(argc, argv);
    TestWordStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wordstore.moc"
