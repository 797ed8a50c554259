#include "rules/WordSearch.h"

#include <QTest>

class TestWordSearch : public QObject {
    Q_OBJECT

private slots:
    // A search finds an entry by any of its texts, without regard to case
    // or accents, and by a part of a word.
    void matching_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing typed") << QString() << true;
        QTest::newRow("the foreign word") << QStringLiteral("mesa") << true;
        QTest::newRow("a part of a word") << QStringLiteral("es") << true;
        QTest::newRow("other case") << QStringLiteral("MESA") << true;
        QTest::newRow("without the accent") << QStringLiteral("cafe") << true;
        QTest::newRow("accent typed, text has none") << QString::fromUtf8("m\u00e9sa") << true;
        QTest::newRow("capital with accent") << QString::fromUtf8("\u00c4PFEL") << true;
        QTest::newRow("umlaut by plain letter") << QStringLiteral("apfel") << true;
        QTest::newRow("fifth translation") << QStringLiteral("quinta") << true;
        QTest::newRow("phrases across a line break") << QStringLiteral("una") << true;
        QTest::newRow("blank inside the search") << QStringLiteral("la mesa") << true;
        QTest::newRow("not there") << QStringLiteral("silla") << false;
        QTest::newRow("longer than any text") << QStringLiteral("mesamesamesamesamesamesamesa") << false;
        QTest::newRow("letters of two fields together") << QStringLiteral("mesatable") << false;
        QTest::newRow("end of one entry, start of the next") << QStringLiteral("frasedespues") << false;
        QTest::newRow("only in the entry before") << QStringLiteral("antes") << false;
    }

    void matching()
    {
        QFETCH(QString, search);
        WordEntry entry;
        entry.foreign = QStringLiteral("la mesa");
        entry.translation1 = QStringLiteral("table");
        entry.translation2 = QString::fromUtf8("caf\u00e9");
        entry.translation3 = QString::fromUtf8("\u00e4pfel");
        entry.translation5 = QStringLiteral("la quinta");
        entry.phrases = QStringLiteral("first line\r\nuna frase");
        QTEST(entryMatches(entry, foldForSearch(search)), "found");

        // The same answer from the folded list, for the entry between two others.
        WordEntry before, after;
        before.phrases = QStringLiteral("antes");
        after.foreign = QStringLiteral("despues");
        const std::vector<bool> holding =
            FoldedList({before, entry, after}).entriesHolding(foldForSearch(search));
        QCOMPARE(holding.size(), size_t(3));
        QTEST(bool(holding[1]), "found");
    }

    void folding()
    {
        QCOMPARE(foldForSearch(QString::fromUtf8("\u00c9t\u00e9 \u00d1and\u00da \u0152uvre")),
                 QString::fromUtf8("ete nandu \u0153uvre"));
    }
};

QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"
