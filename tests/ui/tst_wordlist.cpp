#include "support/WordLists.h"
#include "ui/toolkit/Settings.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

namespace {

QList<WordEntry> fruit()
{
    QList<WordEntry> list;
    for (const auto& [foreign, translation, priority] :
         {std::tuple{"la pera", "pear", 3}, std::tuple{"la manzana", "apple", 5},
          std::tuple{"el pl\u00e1tano", "banana", 1}, std::tuple{"la Fresa", "strawberry", 5}}) {
        WordEntry e;
        e.foreign = QString::fromUtf8(foreign);
        e.translation1 = QString::fromLatin1(translation);
        e.priority = qint16(priority);
        list << e;
    }
    list[1].phrases = QStringLiteral("una manzana roja\r\nred apple");
    return list;
}

AppState stateWith(const QList<WordEntry>& list)
{
    AppState state;
    state.mainList = list;
    showFirstEntry(state);
    return state;
}

// The foreign words the table shows, top to bottom.
QStringList shownWords(const WordListWindow& window)
{
    QStringList words;
    const QAbstractItemModel* rows = window.table()->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        words << rows->index(r, WordListModel::Foreign).data().toString();
    return words;
}

QString countText(const WordListWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("Count"))->text();
}

} // namespace

class TestWordList : public QObject {
    Q_OBJECT

private slots:
    // Each test starts without the size and columns another one left.
    void init() { programSettings()->clear(); }

    // The table is the list: a row per entry, the phrases on one line.
    void rowsAreTheEntries()
    {
        const QList<WordEntry> list = fruit();
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        const QAbstractItemModel* rows = window.table()->model();
        QCOMPARE(rows->rowCount(), 4);
        QCOMPARE(rows->columnCount(), 9);
        QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Foreign Word"));
        const QStringList second{
            rows->index(1, 0).data().toString(), rows->index(1, 1).data().toString(),
            rows->index(1, 2).data().toString(), rows->index(1, 3).data().toString(),
            rows->index(1, 8).data().toString()};
        QCOMPARE(second, (QStringList{"2", "5", "la manzana", "apple",
                                      QString::fromUtf8("una manzana roja \u21b5 red apple")}));
        QCOMPARE(countText(window), QStringLiteral("4 words"));
    }

    // Typing filters across every field, case and accents ignored.
    void searchFiltersAsYouType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        QTest::newRow("a translation") << QStringLiteral("APPLE") << QStringList{"la manzana"}
                                       << QStringLiteral("1 of 4 words");
        QTest::newRow("accent not typed")
            << QStringLiteral("platano") << QStringList{QString::fromUtf8("el pl\u00e1tano")}
            << QStringLiteral("1 of 4 words");
        QTest::newRow("part of several")
            << QStringLiteral("la ") << QStringList{"la pera", "la manzana", "la Fresa"}
            << QStringLiteral("3 of 4 words");
        QTest::newRow("the phrases") << QStringLiteral("roja") << QStringList{"la manzana"}
                                     << QStringLiteral("1 of 4 words");
        QTest::newRow("nothing") << QStringLiteral("kiwi") << QStringList{}
                                 << QStringLiteral("0 of 4 words");
    }

    void searchFiltersAsYouType()
    {
        QFETCH(QString, typed);
        const QList<WordEntry> list = fruit();
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        QTest::keyClicks(window.searchBox(), typed);
        QTEST(shownWords(window), "shown");
        QTEST(countText(window), "count");
        window.searchBox()->clear();
        QCOMPARE(shownWords(window).size(), 4);
    }

    // A header sorts the view; the list keeps its order, and numbers and
    // priorities sort as numbers.
    void sortingTheViewLeavesTheList()
    {
        AppState state = stateWith(fruit());
        QList<WordEntry>& list = state.mainList;
        const QList<WordEntry> before = list;
        WordListWindow window(state, [] { return true; });
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        QCOMPARE(shownWords(window), (QStringList{QString::fromUtf8("el pl\u00e1tano"), "la Fresa",
                                                  "la manzana", "la pera"}));
        // A second header sorts on top of the first: equal priorities stay
        // in the order of the foreign words.
        window.table()->sortByColumn(WordListModel::Priority, Qt::DescendingOrder);
        QCOMPARE(shownWords(window), (QStringList{"la Fresa", "la manzana", "la pera",
                                                  QString::fromUtf8("el pl\u00e1tano")}));
        QCOMPARE(list, before);
        window.table()->sortByColumn(WordListModel::Number, Qt::AscendingOrder);
        QCOMPARE(shownWords(window).first(), QStringLiteral("la pera"));

        // When the list changes, the rows come in the order of the column
        // sorted last, and a search keeps that order.
        window.table()->sortByColumn(WordListModel::Foreign, Qt::DescendingOrder);
        list.removeAt(2); // el platano
        list << wordsNamedByPriority({2});
        list.last().foreign = QStringLiteral("la uva");
        window.listChanged();
        QCOMPARE(shownWords(window), (QStringList{"la uva", "la pera", "la manzana", "la Fresa"}));
        QTest::keyClicks(window.searchBox(), QStringLiteral("a "));
        QCOMPARE(shownWords(window), (QStringList{"la uva", "la pera", "la manzana", "la Fresa"}));
        QTest::keyClicks(window.searchBox(), QStringLiteral("m"));
        QCOMPARE(shownWords(window), QStringList{"la manzana"});
    }

    // Both models keep Qt's rules for models while the view is searched,
    // sorted and follows the list.
    void modelsKeepQtsContract()
    {
        AppState state = stateWith(fruit());
        QList<WordEntry>& list = state.mainList;
        WordListWindow window(state, [] { return true; });
        QAbstractItemModelTester filter(window.table()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModel* entries =
            qobject_cast<QSortFilterProxyModel*>(window.table()->model())->sourceModel();
        QAbstractItemModelTester words(entries,
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.table()->setCurrentIndex(window.table()->model()->index(1, 2));
        QTest::keyClicks(window.searchBox(), QStringLiteral("la"));
        window.table()->sortByColumn(WordListModel::Priority, Qt::DescendingOrder);
        QCOMPARE(window.table()->currentIndex().data().toString(), QStringLiteral("la manzana"));
        window.searchBox()->clear();
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        // The rows change only when the views are told.
        list << wordsNamedByPriority({2});
        QCOMPARE(entries->rowCount(), 4);
        window.listChanged();
        QCOMPARE(entries->rowCount(), 5);
        QCOMPARE(window.table()->currentIndex().data().toString(), QStringLiteral("la manzana"));
    }

    // Texts sort in the collation the list's own Sort uses: an accented
    // letter right after its plain one, not after z.
    void sortingByATextColumnCollates()
    {
        QList<WordEntry> list = wordsNamedByPriority({5, 5, 5, 5});
        const QStringList words{"zebra", QString::fromUtf8("\u00c4pfel"), "apfel", "Birne"};
        for (int i = 0; i < words.size(); ++i)
            list[i].foreign = words[i];
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        QCOMPARE(shownWords(window),
                 (QStringList{"apfel", QString::fromUtf8("\u00c4pfel"), "Birne", "zebra"}));
    }

    // A text column sorts in the collation of its language when the list
    // knows it, the user's otherwise.
    void sortingByAColumnFollowsItsLanguage()
    {
        QList<WordEntry> list = wordsNamedByPriority({5, 5, 5, 5});
        const QStringList swedish{"öl", "zebra", "äpple", "apa"};
        const QStringList chinese{"中国", "北京", "上海", "广州"};
        for (int i = 0; i < swedish.size(); ++i) {
            list[i].foreign = swedish[i];
            list[i].translation1 = chinese[i];
            list[i].translation2 = chinese[i];
        }
        ListLanguages languages;
        languages.foreign.locale = QStringLiteral("sv");
        languages.translations[0] = Language{QStringLiteral("Chinese"), QStringLiteral("zh")};
        // The user is English for this window.
        const QLocale userLocale;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&userLocale] { QLocale::setDefault(userLocale); });
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        window.setLanguages(languages);
        auto column = [&window](int c) {
            QStringList texts;
            const QAbstractItemModel* rows = window.table()->model();
            for (int r = 0; r < rows->rowCount(); ++r)
                texts << rows->index(r, c).data().toString();
            return texts;
        };
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        QCOMPARE(column(WordListModel::Foreign), (QStringList{"apa", "zebra", "äpple", "öl"}));
        // By pinyin: bei, guang, shang, zhong.
        const QStringList pinyin{"北京", "广州", "上海", "中国"};
        window.table()->sortByColumn(WordListModel::Translation1, Qt::AscendingOrder);
        QCOMPARE(column(WordListModel::Translation1), pinyin);
        // The second translation's language is not known: the user's
        // collation, which orders Chinese by radical, not by pinyin.
        window.table()->sortByColumn(WordListModel::Translation1 + 1, Qt::AscendingOrder);
        QVERIFY(column(WordListModel::Translation1 + 1) != pinyin);
        // The language of the column the rows are sorted by changes: they
        // follow it at once; another column's language changes nothing.
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        languages.translations[1] = Language{QStringLiteral("Chinese"), QStringLiteral("zh")};
        window.setLanguages(languages);
        QCOMPARE(column(WordListModel::Foreign), (QStringList{"apa", "zebra", "äpple", "öl"}));
        languages.foreign = Language{QStringLiteral("German"), QStringLiteral("de")};
        window.setLanguages(languages);
        QCOMPARE(column(WordListModel::Foreign), (QStringList{"apa", "äpple", "öl", "zebra"}));
    }

    // The search box finds words of other scripts as their readers write
    // them without accents.
    void searchInOtherScripts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Russian without yo") << "ежик" << QStringList{"ёжик"};
        QTest::newRow("Greek without tonos") << "καλημερα" << QStringList{"καλημέρα"};
        QTest::newRow("Polish in capitals") << "LODZ" << QStringList{"Łódź"};
        QTest::newRow("Latin e is not Cyrillic e") << "e" << QStringList{};
    }

    void searchInOtherScripts()
    {
        QFETCH(QString, typed);
        QList<WordEntry> list;
        for (const char* word : {"ёжик", "καλημέρα", "Łódź"})
            list << wordEntry(5, QString::fromUtf8(word));
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        // As an input method gives it: the whole text at once.
        window.searchBox()->insert(typed);
        QTEST(shownWords(window), "shown");
    }

    // Enter on a row, in the search box or a double-click names the entry
    // by its place in the list, whatever the view's order; only when the
    // main window can show it.
    void choosingARowNamesItsEntry()
    {
        const QList<WordEntry> list = fruit();
        bool canShow = true;
        AppState state = stateWith(list);
        WordListWindow window(state, [&canShow] { return canShow; });
        QSignalSpy chosen(&window, &WordListWindow::entryChosen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        QTest::keyClicks(window.searchBox(), QStringLiteral("fresa"));
        QTest::keyClick(window.searchBox(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 4);

        window.searchBox()->clear();
        QTest::keyClick(window.searchBox(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window.table());
        QTest::keyClick(window.table(), Qt::Key_Down);
        QTest::keyClick(window.table(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 2); // from la Fresa down to la manzana
    }

    // The table follows the list it shows; the row with the keyboard stays
    // on its entry.
    void followsTheList()
    {
        AppState state = stateWith(fruit());
        QList<WordEntry>& list = state.mainList;
        WordListWindow window(state, [] { return true; });
        QTest::keyClicks(window.searchBox(), QStringLiteral("la "));
        QCOMPARE(shownWords(window).size(), 3);
        list.removeAt(0);
        list << wordsNamedByPriority({2});
        list.last().foreign = QStringLiteral("la uva");
        window.listChanged();
        QCOMPARE(shownWords(window), (QStringList{"la manzana", "la Fresa", "la uva"}));
        QCOMPARE(countText(window), QStringLiteral("3 of 4 words"));
        list.clear();
        window.listChanged();
        QCOMPARE(shownWords(window), QStringList{});
    }

    // The headers of the foreign word and the translations name their
    // languages where they are known; the tooltip adds the locale.
    void headersNameTheLanguages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("unknown") << "" << "" << "First Translation" << "";
        QTest::newRow("a name and a locale")
            << "Deutsch" << "de" << "First Translation (Deutsch)"
            << "First Translation: Deutsch (de)";
        QTest::newRow("a locale alone") << "" << "en_GB" << "First Translation (English)"
                                        << "First Translation: English (en_GB)";
        QTest::newRow("a name alone") << "Klingon" << "" << "First Translation (Klingon)"
                                      << "First Translation: Klingon";
    }
    void headersNameTheLanguages()
    {
        QFETCH(QString, name);
        QFETCH(QString, locale);
        QFETCH(QString, header);
        QFETCH(QString, tooltip);
        const QList<WordEntry> list = fruit();
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        const QAbstractItemModel* rows = window.table()->model();
        QSignalSpy told(rows, &QAbstractItemModel::headerDataChanged);
        ListLanguages languages;
        languages.foreign = {QStringLiteral("Spanish"), QStringLiteral("es")};
        languages.translations[0] = {name, locale};
        window.setLanguages(languages);
        QCOMPARE(told.count(), 1);
        QCOMPARE(rows->headerData(WordListModel::Foreign, Qt::Horizontal).toString(),
                 QStringLiteral("Foreign Word (Spanish)"));
        QCOMPARE(rows->headerData(WordListModel::Translation1, Qt::Horizontal).toString(), header);
        QCOMPARE(
            rows->headerData(WordListModel::Translation1, Qt::Horizontal, Qt::ToolTipRole).toString(),
            tooltip);
        QCOMPARE(rows->headerData(WordListModel::Translation1 + 1, Qt::Horizontal).toString(),
                 QStringLiteral("Second Translation"));
        QCOMPARE(rows->headerData(WordListModel::Phrases, Qt::Horizontal).toString(),
                 QStringLiteral("Phrases and Information"));
        // Each header, longer now, shows whole: its column is as wide as the
        // header's text takes.
        const QHeaderView* columns = window.table()->horizontalHeader();
        for (int column = WordListModel::Foreign; column < WordListModel::Phrases; ++column) {
            const QString text = rows->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(columns->sectionSize(column) >=
                         columns->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
    }

    // Screen readers tell the search box, the table and its header apart
    // and read a row's cells.
    void accessible()
    {
        const QList<WordEntry> list = fruit();
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.searchBox()->accessibleName(), QStringLiteral("Search"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.table());
        QVERIFY(table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Words"));
        QVERIFY(table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 4);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, WordListModel::Foreign);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("la manzana"));
        QAccessibleInterface* heading =
            table->tableInterface()->columnDescription(WordListModel::Foreign).isEmpty() ? nullptr
                                                                                         : table;
        QVERIFY(heading);
        QCOMPARE(table->tableInterface()->columnDescription(WordListModel::Foreign),
                 QStringLiteral("Foreign Word"));
    }
};

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
