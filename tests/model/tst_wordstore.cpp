#include "model/AppState.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace {

WordEntry entry(qint16 priority, const QString& foreign = {})
{
    WordEntry e;
    e.priority = priority;
    e.foreign = foreign;
    return e;
}

void setMainList(AppState& state, const QList<qint16>& priorities)
{
    state.mainList.clear();
    for (qint16 p : priorities)
        state.mainList.append(entry(p, QString::number(state.mainList.size() + 1)));
}

} // namespace

class TestWordStore : public QObject {
    Q_OBJECT

private slots:
    void startValues()
    {
        const AppState state;
        QCOMPARE(state.wordCount(), 0);
        QCOMPARE(state.isSaved, true);
        QCOMPARE(state.learnSeconds, QStringLiteral("5"));
        QVERIFY(state.filePath.isEmpty());
        QCOMPARE(state.answerShown, false);
        QVERIFY(!vocabularyOpen(state));
    }

    void census_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<int>("selectedPriority");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("perPriority");

        QTest::newRow("all priorities") << QList<qint16>{1, 2, 2, 3, 5, 5, 5} << QString() << 6 << 7
                                        << 7 << QList<int>{1, 2, 1, 0, 3};
        QTest::newRow("one priority")
            << QList<qint16>{5, 3, 1, 3} << QString() << 3 << 2 << 4 << QList<int>{1, 0, 2, 0, 1};
        QTest::newRow("outside 1..5 count in the total only")
            << QList<qint16>{0, 7, -2, 4} << QString() << 7 << 1 << 4 << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("file open, no words") << QList<qint16>{} << QStringLiteral("/tmp/x.dat") << 6
                                             << 0 << 0 << QList<int>{0, 0, 0, 0, 0};
        // No file and no words: the former counts stay (seeded as 9 below).
        QTest::newRow("no file, no words keeps the counts")
            << QList<qint16>{} << QString() << 6 << 9 << 9 << QList<int>{9, 9, 9, 9, 9};
    }

    void census()
    {
        QFETCH(QList<qint16>, priorities);
        QFETCH(QString, filePath);
        QFETCH(int, selectedPriority);

        AppState state;
        setMainList(state, priorities);
        state.filePath = filePath;
        state.selectedPriority = selectedPriority;
        state.selectedCount = state.totalCount = 9;
        for (int& c : state.priorityCount)
            c = 9;

        countPriorities(state);

        QTEST(state.selectedCount, "selected");
        QTEST(state.totalCount, "total");
        const QList<int> counts(std::begin(state.priorityCount), std::end(state.priorityCount));
        QTEST(counts, "perPriority");
    }

    void copiesAreIndependent()
    {
        AppState state;
        setMainList(state, {5, 4});
        copyMainToWork(state);
        QCOMPARE(state.workCount(), 2);
        entryAt(state.workList, 1).foreign = QStringLiteral("changed");
        entryAt(state.workList, 2).priority = 1;
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("1"));
        QCOMPARE(entryAt(state.mainList, 2).priority, qint16(4));

        copyWorkToMain(state);
        entryAt(state.mainList, 1).phrases = QStringLiteral("only in main");
        QVERIFY(entryAt(state.workList, 1).phrases.isEmpty());
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("changed"));
    }

    void copiesOfEmptyLists()
    {
        AppState state;
        setMainList(state, {1, 2});
        state.mainList.clear();
        copyMainToWork(state);
        QCOMPARE(state.workCount(), 0);

        setMainList(state, {1, 2});
        copyWorkToMain(state);
        QCOMPARE(state.wordCount(), 0);
    }

    void growKeepsEntries()
    {
        AppState state;
        setMainList(state, {1, 2});
        growMainList(state);
        QCOMPARE(state.wordCount(), 3);
        entryAt(state.mainList, state.wordCount()) = entry(5, QStringLiteral("new"));
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("1"));
        QCOMPARE(entryAt(state.mainList, 2).foreign, QStringLiteral("2"));
        QCOMPARE(entryAt(state.mainList, 3).foreign, QStringLiteral("new"));
    }

    void shrinkAndClear()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        shrinkMainList(state);
        QCOMPARE(state.wordCount(), 2);
        QCOMPARE(entryAt(state.mainList, 2).foreign, QStringLiteral("2"));

        copyMainToWork(state);
        shrinkWorkList(state);
        QCOMPARE(state.workCount(), 1);
        state.workPos = 1;
        state.browsePos = 2;
        clearWorkList(state);
        QCOMPARE(state.workCount(), 0);
        QCOMPARE(state.workPos, 0);
        QCOMPARE(state.wordCount(), 2);

        copyMainToWork(state);
        state.workPos = 2;
        clearLists(state);
        QCOMPARE(state.wordCount(), 0);
        QCOMPARE(state.workCount(), 0);
        QCOMPARE(state.browsePos, 0);
        QCOMPARE(state.workPos, 0);
        QCOMPARE(state.isSaved, true);

        shrinkMainList(state); // nothing to drop
        QCOMPARE(state.wordCount(), 0);
    }

    // A position past the count is a fault of the caller; it must stop the
    // program with a message instead of reading or writing a wrong entry.
    void positionOutsideTheListEndsTheProgram_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("past the count") << 3;
        QTest::newRow("zero") << 0;
    }

    void positionOutsideTheListEndsTheProgram()
    {
        QFETCH(int, position);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEXIPROBE_READ_POSITION"), QString::number(position));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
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
        return entryAt(state.mainList, qEnvironmentVariableIntValue("LEXIPROBE_READ_POSITION"))
            .priority;
    }
    QCoreApplication app(argc, argv);
    TestWordStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wordstore.moc"
