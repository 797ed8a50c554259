#include "model/AppState.h"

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
    state.wordCount = static_cast<int>(state.mainList.size());
}

} // namespace

class TestWordStore : public QObject {
    Q_OBJECT

private slots:
    void startValues()
    {
        const AppState state;
        QCOMPARE(state.wordCount, 0);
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

        QTest::newRow("all priorities")
            << QList<qint16>{1, 2, 2, 3, 5, 5, 5} << QString() << 6 << 7 << 7
            << QList<int>{1, 2, 1, 0, 3};
        QTest::newRow("one priority") << QList<qint16>{5, 3, 1, 3} << QString() << 3 << 2 << 4
                                      << QList<int>{1, 0, 2, 0, 1};
        QTest::newRow("outside 1..5 count in the total only")
            << QList<qint16>{0, 7, -2, 4} << QString() << 7 << 1 << 4
            << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("file open, no words")
            << QList<qint16>{} << QStringLiteral("/tmp/x.dat") << 6 << 0 << 0
            << QList<int>{0, 0, 0, 0, 0};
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

    void censusIgnoresSpareSlots()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        state.wordCount = 2; // e.g. New or a removal left storage behind
        state.selectedPriority = 6;
        countPriorities(state);
        QCOMPARE(state.totalCount, 2);
        QCOMPARE(state.priorityCountOf(3), 0);
    }

    void copiesAreIndependent()
    {
        AppState state;
        setMainList(state, {5, 4});
        copyMainToWork(state);
        QCOMPARE(state.workCount, 2);
        entryAt(state.workList, 1).foreign = QStringLiteral("changed");
        entryAt(state.workList, 2).priority = 1;
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("1"));
        QCOMPARE(entryAt(state.mainList, 2).priority, qint16(4));

        copyWorkToMain(state);
        entryAt(state.mainList, 1).phrases = QStringLiteral("only in main");
        QVERIFY(entryAt(state.workList, 1).phrases.isEmpty());
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("changed"));
    }

    void copiesTakeOnlyCountedEntries()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        state.wordCount = 1;
        copyMainToWork(state);
        QCOMPARE(state.workCount, 1);
        QCOMPARE(state.workList.size(), 1);

        state.workCount = 0;
        copyWorkToMain(state);
        QCOMPARE(state.wordCount, 0);
        QVERIFY(state.mainList.isEmpty());
    }

    void growKeepsEntries()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        state.wordCount = 2; // a spare slot after the count must not survive as an entry
        growMainList(state);
        entryAt(state.mainList, state.wordCount + 1) = entry(5, QStringLiteral("new"));
        ++state.wordCount;
        QCOMPARE(state.wordCount, 3);
        QCOMPARE(entryAt(state.mainList, 1).foreign, QStringLiteral("1"));
        QCOMPARE(entryAt(state.mainList, 2).foreign, QStringLiteral("2"));
        QCOMPARE(entryAt(state.mainList, 3).foreign, QStringLiteral("new"));
    }

    void shrinkAndClear()
    {
        AppState state;
        setMainList(state, {1, 2, 3});
        shrinkMainList(state);
        --state.wordCount;
        QCOMPARE(state.mainList.size(), 2);
        QCOMPARE(entryAt(state.mainList, 2).foreign, QStringLiteral("2"));

        copyMainToWork(state);
        state.workPos = 2;
        state.browsePos = 2;
        clearWorkList(state);
        QCOMPARE(state.workCount, 0);
        QCOMPARE(state.workPos, 0);
        QCOMPARE(state.wordCount, 2);

        clearLists(state);
        QCOMPARE(state.wordCount, 0);
        QCOMPARE(state.browsePos, 0);
        QVERIFY(state.mainList.isEmpty());
        QCOMPARE(state.isSaved, true);
    }
};

QTEST_APPLESS_MAIN(TestWordStore)
#include "tst_wordstore.moc"
