#include "support/WholeProgram.h"
#include "support/WordLists.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/TextGuard.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"
#include "wordfile/WordFile.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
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

// What the list told its observer (the main window's, in the program).
struct Told : ListObserver {
    QList<int> entries; // the positions of entries changed in place
    int lists = 0;      // other changes
    void listReplaced() override {}
    void listChanged() override { ++lists; }
    void fileChanged() override {}
    void entryChanged(int position) override { entries << position; }
};

// The window shown and active, with the keyboard in its table.
void showActive(WordListWindow& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.table()->setFocus();
}

// F2 on a cell of the table as shown (row and column of the view): the
// widget with the keyboard afterwards, the cell's editor if it opened.
QWidget* pressF2On(WordListWindow& window, int row, int column)
{
    QTableView* table = window.table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_F2);
    return QApplication::focusWidget();
}

// Types into an editor what a user types: each "\n" as Ctrl+Enter, "↑"
// and "↓" as the arrow keys, the rest as it stands.
void typeInto(QWidget* editor, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        else if (c == QChar(0x2191))
            QTest::keyClick(editor, Qt::Key_Up);
        else if (c == QChar(0x2193))
            QTest::keyClick(editor, Qt::Key_Down);
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Enter in an editor: the view takes the text once the editor has had the
// key (a moment later, as Qt does).
void pressEnter(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The note the window shows now, or nothing.
QString noteShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Note") && widget->isVisible())
            return qobject_cast<QLabel*>(widget)->text();
    }
    return {};
}

// Hides the notes of earlier cases.
void hideNotes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Note"))
            widget->hide();
    }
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

    // Enter on a row or in the search box names the entry by its place in
    // the list, whatever the view's order; only when the main window can
    // show it. (A double-click on the number does too, below.)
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

    // F2 on a cell, a new text and Enter: the entry in the list has it,
    // the list is unsaved, and whoever shows the list is told of that
    // entry alone. The same rules as correct mode: any text, an empty
    // foreign word too; a line break in the phrases (Ctrl+Enter) is stored
    // as CR LF.
    void editedCellReachesTheList_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("foreign word") << int(WordListModel::Foreign) << "la pera verde"
                                      << "la pera verde";
        QTest::newRow("third translation") << WordListModel::Translation1 + 2 << "Birne"
                                           << "Birne";
        QTest::newRow("foreign word emptied") << int(WordListModel::Foreign) << ""
                                              << "";
        QTest::newRow("phrases on two lines") << int(WordListModel::Phrases) << "una pera\na pear"
                                              << "una pera\r\na pear";
        QTest::newRow("right to left") << int(WordListModel::Translation1)
                                       << QString::fromUtf8("كمثرى") << QString::fromUtf8("كمثرى");
    }
    void editedCellReachesTheList()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        AppState state = stateWith(fruit());
        Told told;
        state.observer = &told;
        WordListWindow window(state, [] { return true; });
        showActive(window);
        QWidget* editor = pressF2On(window, 0, column);
        QVERIFY(editor != window.table());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        typeInto(editor, typed);
        pressEnter(editor);
        QFETCH(QString, stored);
        QCOMPARE(state.mainList[0].text(column - WordListModel::Foreign), stored);
        QCOMPARE(state.mainList[0].priority, 3);
        QCOMPARE(state.mainList.mid(1), fruit().mid(1));
        QVERIFY(!state.isSaved);
        QCOMPARE(told.entries, QList<int>{1});
        QCOMPARE(told.lists, 0);
        QCOMPARE(QApplication::focusWidget(), window.table());
        if (column != WordListModel::Phrases)
            QCOMPARE(window.table()->model()->index(0, column).data().toString(), stored);
    }

    // Esc gives the edit up: the entry stays as it was, nothing is told,
    // and the window stays open with the keyboard in the table. So does
    // Enter on a text left as it was.
    void escGivesUpTheEdit_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("foreign word, Esc")
            << int(WordListModel::Foreign) << "zzz" << int(Qt::Key_Escape);
        QTest::newRow("phrases, Esc")
            << int(WordListModel::Phrases) << "zzz\nzzz" << int(Qt::Key_Escape);
        QTest::newRow("priority, Esc")
            << int(WordListModel::Priority) << "1" << int(Qt::Key_Escape);
        QTest::newRow("phrases unchanged, Enter")
            << int(WordListModel::Phrases) << "" << int(Qt::Key_Return);
        QTest::newRow("priority unchanged, Enter")
            << int(WordListModel::Priority) << "" << int(Qt::Key_Return);
    }
    void escGivesUpTheEdit()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, key);
        AppState state = stateWith(fruit());
        Told told;
        state.observer = &told;
        WordListWindow window(state, [] { return true; });
        showActive(window);
        QWidget* editor = pressF2On(window, 1, column); // la manzana, phrases on two lines
        QVERIFY(editor != window.table());
        typeInto(editor, typed);
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents();
        QCOMPARE(state.mainList, fruit());
        QVERIFY(state.isSaved);
        QVERIFY(told.entries.isEmpty());
        QVERIFY(window.isVisible());
        QCOMPARE(QApplication::focusWidget(), window.table());
    }

    // The cell editors take in what the entry boxes of correct mode take:
    // what a word file cannot store is left out, a box holds 32767
    // characters (the phrases 100000), and the same note says so.
    void guardRefusesWhatCorrectRefuses_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("note");
        const QString quote = TextGuard::refusalText(QStringLiteral("\""));
        QTest::newRow("a double quote in the foreign word")
            << int(WordListModel::Foreign) << "la \"pera\""
            << "la pera" << quote;
        QTest::newRow("a double quote in the phrases")
            << int(WordListModel::Phrases) << "\"una\"\npera"
            << "una\r\npera" << quote;
        const QString lone(QChar(0xD800));
        QTest::newRow("half of a character") << int(WordListModel::Translation1) << "a" + lone + "b"
                                             << "ab" << TextGuard::refusalText(lone);
        const QString line(40000, QLatin1Char('x'));
        QTest::newRow("too long for a translation")
            << WordListModel::Translation1 + 4 << line << line.left(TextGuard::lineLimit)
            << TextGuard::cutText(40000 - TextGuard::lineLimit, TextGuard::lineLimit);
        const QString phrases(150000, QLatin1Char('x'));
        QTest::newRow("too long for the phrases")
            << int(WordListModel::Phrases) << phrases << phrases.left(TextGuard::phrasesLimit)
            << TextGuard::cutText(150000 - TextGuard::phrasesLimit, TextGuard::phrasesLimit);
        QTest::newRow("just fits") << int(WordListModel::Foreign) << line.left(TextGuard::lineLimit)
                                   << line.left(TextGuard::lineLimit) << QString();
    }
    void guardRefusesWhatCorrectRefuses()
    {
        QFETCH(int, column);
        QFETCH(QString, pasted);
        AppState state = stateWith(fruit());
        WordListWindow window(state, [] { return true; });
        window.resize(900, 500);
        showActive(window);
        hideNotes();
        QWidget* editor = pressF2On(window, 0, column);
        QVERIFY(editor != window.table());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTEST(noteShown(), "note");
        pressEnter(editor);
        QTEST(state.mainList[0].text(column - WordListModel::Foreign), "stored");
        // Nothing the list holds stops a save.
        QByteArray bytes;
        QVERIFY(encodeWordFile(state.mainList, allEntries, bytes, TextEncoding::Utf8).ok());
    }

    // The priority is edited as a number from 1 to 5: typing anything else
    // changes nothing. A priority outside 1..5 read from a file stays
    // unless it is changed.
    void priorityIsANumberFrom1To5_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("after");
        QTest::newRow("a digit") << 3 << "2" << 2;
        QTest::newRow("past 5") << 3 << "7" << 3;
        QTest::newRow("zero") << 3 << "0" << 3;
        QTest::newRow("a letter") << 3 << "x" << 3;
        QTest::newRow("a minus") << 3 << "-1" << 1;
        QTest::newRow("Down") << 3 << QString::fromUtf8("↓") << 2;
        QTest::newRow("Up at 5") << 5 << QString::fromUtf8("↑↑") << 5;
        QTest::newRow("Down at 1") << 1 << QString::fromUtf8("↓") << 1;
        QTest::newRow("9 from a file, left") << 9 << "" << 9;
        QTest::newRow("9 from a file, changed") << 9 << QString::fromUtf8("↓") << 4;
    }
    void priorityIsANumberFrom1To5()
    {
        QFETCH(int, before);
        QFETCH(QString, typed);
        QList<WordEntry> list = fruit();
        list[0].priority = qint16(before);
        AppState state = stateWith(list);
        WordListWindow window(state, [] { return true; });
        showActive(window);
        auto* spin = qobject_cast<QSpinBox*>(pressF2On(window, 0, WordListModel::Priority));
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 5);
        typeInto(spin, typed);
        pressEnter(spin);
        QTEST(int(state.mainList[0].priority), "after");
        QCOMPARE(state.isSaved, before == state.mainList[0].priority);
    }

    // The model itself takes only what the editors give: a priority from
    // 1 to 5 and a text a word file can store; never the number.
    void modelRefusesWhatNoEditorGives()
    {
        AppState state = stateWith(fruit());
        WordListWindow window(state, [] { return true; });
        QAbstractItemModel* rows = window.table()->model();
        const QModelIndex priority = rows->index(0, WordListModel::Priority);
        for (const QVariant& refused :
             {QVariant(0), QVariant(6), QVariant(-1), QVariant("x"), QVariant(QString())})
            QVERIFY2(!rows->setData(priority, refused), qPrintable(refused.toString()));
        QVERIFY(!rows->setData(rows->index(0, WordListModel::Foreign), "la \"pera\""));
        QVERIFY(!rows->setData(rows->index(0, WordListModel::Number), 7));
        QVERIFY(!(rows->flags(rows->index(0, WordListModel::Number)) & Qt::ItemIsEditable));
        QCOMPARE(state.mainList, fruit());
        QVERIFY(state.isSaved);
        QVERIFY(rows->setData(priority, 4));
        QCOMPARE(state.mainList[0].priority, 4);
    }

    // An edited row stays shown in the search until the search text
    // changes, even when it no longer holds it; the next key searches the
    // new texts.
    void editedRowKeepsItsPlaceInTheSearch()
    {
        AppState state = stateWith(fruit());
        WordListWindow window(state, [] { return true; });
        showActive(window);
        QTest::keyClicks(window.searchBox(), QStringLiteral("la "));
        QCOMPARE(shownWords(window), (QStringList{"la pera", "la manzana", "la Fresa"}));
        QWidget* editor = pressF2On(window, 0, WordListModel::Foreign);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("el kiwi"));
        pressEnter(editor);
        QCOMPARE(shownWords(window), (QStringList{"el kiwi", "la manzana", "la Fresa"}));
        QCOMPARE(countText(window), QStringLiteral("3 of 4 words"));
        QTest::keyClicks(window.searchBox(), QStringLiteral("m"));
        QCOMPARE(shownWords(window), QStringList{"la manzana"});
        window.searchBox()->setText(QStringLiteral("kiwi"));
        QCOMPARE(shownWords(window), QStringList{"el kiwi"});
    }

    // The texts are folded for the search on another thread as the list
    // comes in: an entry changed before that fold is done is searched by
    // its new text, not by the one the fold started from.
    void entryChangedWhileTheListIsFoldedIsSearchedByItsNewText()
    {
        QList<WordEntry> many(30000);
        for (qsizetype i = 0; i < many.size(); ++i) {
            many[i].foreign = QStringLiteral("palabra %1").arg(i);
            many[i].priority = 5;
        }
        AppState state = stateWith(many);
        WordListWindow window(state, [] { return true; });
        QAbstractItemModel* rows = window.table()->model();
        QVERIFY(
            rows->setData(rows->index(29999, WordListModel::Foreign), QStringLiteral("el kiwi")));
        window.searchBox()->setText(QStringLiteral("kiwi"));
        QCOMPARE(shownWords(window), QStringList{"el kiwi"});
        window.searchBox()->setText(QStringLiteral("palabra 29999"));
        QCOMPARE(rows->rowCount(), 0);
    }

    // In a view sorted by a column, an edited row moves to its new place
    // there with the keyboard on it; the list keeps its own order.
    void editedRowMovesToItsSortedPlace()
    {
        AppState state = stateWith(fruit());
        WordListWindow window(state, [] { return true; });
        QAbstractItemModelTester tester(window.table()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        showActive(window);
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        QCOMPARE(shownWords(window), (QStringList{QString::fromUtf8("el pl\u00e1tano"), "la Fresa",
                                                  "la manzana", "la pera"}));
        QWidget* editor = pressF2On(window, 3, WordListModel::Foreign);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("el aguacate"));
        pressEnter(editor);
        QCOMPARE(shownWords(window),
                 (QStringList{"el aguacate", QString::fromUtf8("el pl\u00e1tano"), "la Fresa",
                              "la manzana"}));
        QCOMPARE(window.table()->currentIndex().row(), 0);
        QCOMPARE(state.mainList[0].foreign, QStringLiteral("el aguacate"));

        window.table()->sortByColumn(WordListModel::Priority, Qt::AscendingOrder);
        auto* spin = qobject_cast<QSpinBox*>(pressF2On(window, 0, WordListModel::Priority));
        QVERIFY(spin);
        QCOMPARE(spin->value(), 1); // el platano
        QTest::keyClicks(spin, QStringLiteral("4"));
        pressEnter(spin);
        const QAbstractItemModel* rows = window.table()->model();
        QStringList byPriority;
        for (int r = 0; r < rows->rowCount(); ++r)
            byPriority << rows->index(r, WordListModel::Priority).data().toString();
        QCOMPARE(byPriority, (QStringList{"3", "4", "5", "5"}));
        QCOMPARE(window.table()->currentIndex().row(), 1);
        QCOMPARE(window.table()->currentIndex().siblingAtColumn(WordListModel::Foreign).data(),
                 QString::fromUtf8("el pl\u00e1tano"));
    }

    // A double-click edits the cell; on the number, it chooses the entry
    // as Enter does. F2 on the number edits the foreign word.
    void doubleClickEditsAndTheNumberChooses()
    {
        AppState state = stateWith(fruit());
        WordListWindow window(state, [] { return true; });
        QSignalSpy chosen(&window, &WordListWindow::entryChosen);
        showActive(window);
        QTableView* table = window.table();
        // Through the window, as the platform gives a double-click: press,
        // release, press (a double-click) and release.
        const auto doubleClick = [table, &window](int row, int column) {
            const QPoint at = table->visualRect(table->model()->index(row, column)).center();
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                               table->viewport()->mapTo(&window, at));
        };
        doubleClick(2, WordListModel::Translation1);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("banana"));
        QTest::keyClick(line, Qt::Key_Escape);
        QCOMPARE(chosen.count(), 0);
        doubleClick(2, WordListModel::Number);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().at(0).toInt(), 3);

        line = qobject_cast<QLineEdit*>(pressF2On(window, 1, WordListModel::Number));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("la manzana"));
    }

    // While the main window is in another mode than idle and enter (a
    // question run holds its own copy of the words), no cell is edited,
    // and a note says why.
    void cellsAreEditedOnlyWhileTheMainWindowIsFree()
    {
        AppState state = stateWith(fruit());
        bool free = false;
        WordListWindow window(state, [&free] { return free; });
        window.resize(900, 500);
        showActive(window);
        hideNotes();
        // Also F2 on the number, which edits the foreign word when it can.
        for (const int column : {int(WordListModel::Foreign), int(WordListModel::Number)}) {
            hideNotes();
            QCOMPARE(pressF2On(window, 0, column), window.table());
            QCOMPARE(noteShown(), QStringLiteral("The words can be changed here while the main "
                                                 "window is in idle or enter mode."));
        }
        QAbstractItemModel* rows = window.table()->model();
        QVERIFY(!rows->setData(rows->index(0, WordListModel::Foreign), QStringLiteral("x")));
        QCOMPARE(state.mainList, fruit());
        free = true;
        QVERIFY(pressF2On(window, 0, WordListModel::Foreign) != window.table());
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
        QTest::newRow("unknown") << ""
                                 << ""
                                 << "First Translation"
                                 << "";
        QTest::newRow("a name and a locale") << "Deutsch"
                                             << "de"
                                             << "First Translation (Deutsch)"
                                             << "First Translation: Deutsch (de)";
        QTest::newRow("a locale alone") << ""
                                        << "en_GB"
                                        << "First Translation (English)"
                                        << "First Translation: English (en_GB)";
        QTest::newRow("a name alone") << "Klingon"
                                      << ""
                                      << "First Translation (Klingon)"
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
        QCOMPARE(rows->headerData(WordListModel::Translation1, Qt::Horizontal, Qt::ToolTipRole)
                     .toString(),
                 tooltip);
        QCOMPARE(rows->headerData(WordListModel::Translation1 + 1, Qt::Horizontal).toString(),
                 QStringLiteral("Second Translation"));
        QCOMPARE(rows->headerData(WordListModel::Phrases, Qt::Horizontal).toString(),
                 QStringLiteral("Phrases and Information"));
        // Each header, longer now, shows whole: its column is as wide as the
        // header's text takes. So does the phrases', which fills the rest of
        // the width but is scrolled to where the columns are wider.
        const QHeaderView* columns = window.table()->horizontalHeader();
        for (int column = WordListModel::Foreign; column <= WordListModel::Phrases; ++column) {
            const QString text = rows->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(columns->sectionSize(column) >= columns->fontMetrics().horizontalAdvance(text),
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

    // In the whole program: an entry edited in the word list shows its new
    // text in enter mode if it is on display, the list is unsaved (Save is
    // offered in idle mode), and Save writes the edit to the file; an edit
    // still open when Ctrl+S is pressed there is saved with it.
    void editReachesTheMainWindowAndTheFile()
    {
        WholeProgram p;
        p.startWithThree();
        const QString path = p.state.filePath;
        p.state.browsePos = 2;
        p.editing.enter.returnToBrowsePos();
        QCOMPARE(p.form.Text1->text(), QStringLiteral("perro"));
        WordListWindow& list = p.wordList;
        list.showForSearch();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QWidget* editor = pressF2On(list, 1, WordListModel::Foreign);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("el perro"));
        pressEnter(editor);
        QCOMPARE(p.modes.current(), Mode::Enter);
        QCOMPARE(p.form.Text1->text(), QStringLiteral("el perro"));
        QCOMPARE(p.form.Text7->toPlainText(), QStringLiteral("el perro, la perra\ntwo lines"));
        QVERIFY(!p.state.isSaved);

        p.form.Command12->click(); // enter mode's OK: idle mode
        QVERIFY(p.form.Command5->isEnabled());
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        editor = pressF2On(list, 2, WordListModel::Translation1);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("summertime"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p.state.isSaved);
        QList<WordEntry> saved;
        QVERIFY(readWordFile(path, saved).ok());
        QCOMPARE(foreignWords(saved),
                 (QStringList{"casa", "el perro", QString::fromUtf8("\u00e9t\u00e9")}));
        QCOMPARE(saved[2].translation1, QStringLiteral("summertime"));
        QCOMPARE(saved[1].phrases, QStringLiteral("el perro, la perra\r\ntwo lines"));
        QCOMPARE(saved, p.state.mainList);
    }

    // Phrases holding a line or a paragraph separator show it as a line
    // break. Taken back unchanged, by F2 and Enter in the list or by Correct
    // and OK in the main window, they stay as they were: the list stays
    // saved where the edit decides (correct mode's OK always unsaves it),
    // and saving writes the file byte for byte as it was.
    void unchangedPhrasesStayAsStored_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("inTheList");
        for (const auto& [separator, name] :
             {std::pair{QChar(QChar::LineSeparator), "U+2028"},
              std::pair{QChar(QChar::ParagraphSeparator), "U+2029"}}) {
            QTest::addRow("%s, F2 and Enter in the list", name) << separator << true;
            QTest::addRow("%s, Correct and OK", name) << separator << false;
        }
    }

    void unchangedPhrasesStayAsStored()
    {
        QFETCH(QChar, separator);
        QFETCH(bool, inTheList);
        WholeProgram p;
        const QString path = p.dir.filePath(QStringLiteral("phrases.dat"));
        WordEntry entry = wordEntry(3, QStringLiteral("la pera"), QStringLiteral("pear"));
        entry.phrases = QStringLiteral("una pera") + separator + QStringLiteral("a pear\r\nuna");
        QVERIFY(
            writeWordFile({entry}, path, allEntries, SaveCalls::system(), TextEncoding::Utf8).ok());
        const QByteArray before = readBytes(path);
        p.showWindow();
        p.dialogs.chosenFiles = {path};
        p.form.Load->trigger();
        QCOMPARE(p.state.mainList, QList<WordEntry>{entry});
        const QString shown = QStringLiteral("una pera\na pear\nuna");

        if (inTheList) {
            WordListWindow& list = p.wordList;
            list.showForSearch();
            QApplication::setActiveWindow(&list);
            QVERIFY(QTest::qWaitForWindowActive(&list));
            auto* box = qobject_cast<QPlainTextEdit*>(pressF2On(list, 0, WordListModel::Phrases));
            QVERIFY(box);
            QCOMPARE(box->toPlainText(), shown);
            pressEnter(box);
            QVERIFY(p.state.isSaved);
        } else {
            p.editing.enter.returnToBrowsePos();
            p.form.Command31->click();
            QCOMPARE(p.modes.current(), Mode::Correct);
            QCOMPARE(p.form.Text7->toPlainText(), shown);
            p.form.Command19->click();
            QCOMPARE(p.modes.current(), Mode::Enter);
            p.form.Command12->click();
            p.form.Command5->click(); // Save
            QVERIFY(p.state.isSaved);
        }
        QCOMPARE(p.state.mainList, QList<WordEntry>{entry});
        QCOMPARE(readBytes(path), before);
    }

    // Save is off while the list is saved, so Ctrl+S does not reach it; with
    // an edit open, the key takes the edit, which turns Save on, and saves.
    // Whatever the editor, nothing typed is left behind.
    void ctrlSSavesAnOpenEditOfASavedList_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a word") << int(WordListModel::Foreign) << QStringLiteral("el perro");
        QTest::newRow("the phrases") << int(WordListModel::Phrases) << QStringLiteral("un perro");
        QTest::newRow("the priority") << int(WordListModel::Priority) << QStringLiteral("1");
    }

    void ctrlSSavesAnOpenEditOfASavedList()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        WholeProgram p;
        p.startWithThree();
        QVERIFY(p.state.isSaved);
        WordListWindow& list = p.wordList;
        list.showForSearch();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QWidget* editor = pressF2On(list, 1, column);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p.state.isSaved);
        QList<WordEntry> saved;
        QVERIFY(readWordFile(p.state.filePath, saved).ok());
        QCOMPARE(saved, p.state.mainList);
        const QString text = column == WordListModel::Priority
                                 ? QString::number(saved[1].priority)
                                 : saved[1].text(column - WordListModel::Foreign);
        QCOMPARE(text, typed);
    }
};

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
