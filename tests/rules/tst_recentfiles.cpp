/*
 * Tests two list rules from RecentFiles: withRecentFile returns the recent-file list after a file
 * is opened, and withImportMark returns which of the recent files stay marked as imported. Both
 * tests are data-driven. The _data slot declares columns and adds one row per case. The test slot
 * fetches the inputs and uses QTEST to compare the function's return value with the row's "after"
 * column.
 */
#include "rules/RecentFiles.h"

#include <QTest>

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    void recentFirstEachOnceAtMostEight_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first file") << QStringList{} << "/w/a.dat" << QStringList{"/w/a.dat"};
        QTest::newRow("a new one goes first") << QStringList{"/w/a.dat", "/w/b.dat"} << "/w/c.dat"
                                              << QStringList{"/w/c.dat", "/w/a.dat", "/w/b.dat"};
        QTest::newRow("one already there moves up")
            << QStringList{"/w/a.dat", "/w/b.dat", "/w/c.dat"} << "/w/c.dat"
            << QStringList{"/w/c.dat", "/w/a.dat", "/w/b.dat"};
        QStringList eight;
        for (int i = 1; i <= 8; ++i)
            eight << QStringLiteral("/w/%1.dat").arg(i);
        // Worked case: eight holds /w/1.dat to /w/8.dat, mid(0, 7) keeps 1 to 7, and prepending 9
        // gives 9, 1, ..., 7. The new file heads the list and the eighth, oldest entry falls off,
        // so the length stays at eight.
        QStringList afterNinth = eight.mid(0, 7);
        afterNinth.prepend("/w/9.dat");
        QTest::newRow("the oldest of eight drops out") << eight << "/w/9.dat" << afterNinth;
        // An empty QString as the opened name must return the list unchanged, not insert an empty
        // entry.
        QTest::newRow("no name changes nothing")
            << QStringList{"/w/a.dat"} << QString() << QStringList{"/w/a.dat"};
    }

    void recentFirstEachOnceAtMostEight()
    {
        QFETCH(QStringList, recent);
        QFETCH(QString, opened);
        // The function's result is compared with the "after" column, so the column type must stay
        // QStringList.
        QTEST(withRecentFile(recent, opened), "after");
    }

    // Which recent files were imported: the mark follows how the file was
    // last opened, and goes with the file when it leaves the list.
    void importMarksFollowTheLastOpening_data()
    {
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("byImport");
        QTest::addColumn<QStringList>("after");
        // In every row the opened file already heads recent, so the mark rule sees the list as it
        // is after the opening.
        QTest::newRow("an import is marked")
            << QStringList{} << QStringList{"/w/a.kvtml", "/w/b.dat"} << "/w/a.kvtml" << true
            << QStringList{"/w/a.kvtml"};
        QTest::newRow("a word file is not")
            << QStringList{"/w/a.kvtml"} << QStringList{"/w/b.dat", "/w/a.kvtml"} << "/w/b.dat"
            << false << QStringList{"/w/a.kvtml"};
        // a.dat was marked, but this opening is not by import, so only its mark goes. c.csv keeps
        // its mark because it is still on the list.
        QTest::newRow("loaded as a word file, the mark goes")
            << QStringList{"/w/a.dat", "/w/c.csv"} << QStringList{"/w/a.dat", "/w/c.csv"}
            << "/w/a.dat" << false << QStringList{"/w/c.csv"};
        // old.csv is not on recent, so its mark is dropped even though this call never opens it.
        // The imported n.csv is the only mark left.
        QTest::newRow("a file off the list loses its mark")
            << QStringList{"/w/old.csv"} << QStringList{"/w/n.csv"} << "/w/n.csv" << true
            << QStringList{"/w/n.csv"};
    }
    void importMarksFollowTheLastOpening()
    {
        QFETCH(QStringList, imported);
        QFETCH(QStringList, recent);
        QFETCH(QString, opened);
        QFETCH(bool, byImport);
        QTEST(withImportMark(imported, recent, opened, byImport), "after");
    }
};

QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
