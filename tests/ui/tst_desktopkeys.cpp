#include "TestData.h"
#include "app/Program.h"
#include "support/MainWindowFixture.h"
#include "support/WholeProgram.h"
#include "ui/editing/Editing.h"
#include "ui/files/FileController.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/Settings.h"
#include "ui/wordlist/WordListWindow.h"
#include "wordfile/WordFile.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Fixture : MainWindowFixture {
    QTemporaryDir dir;
    FileController files{window};
    Editing editing{window};

    Fixture() { main.startUp(); }
    void showWindow()
    {
        main.endStartupNotice();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QString copyOf(const QString& fixture) { return copyFixture(fixture, dir.path()); }
    QStringList recentItems()
    {
        files.fillRecentMenu();
        QStringList texts;
        for (QAction* a : form.Recent->actions())
            texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(off)"));
        return texts;
    }
};

} // namespace

class TestDesktopKeys : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    // The File menu shows the usual keys beside its items.
    void fileMenuShowsTheKeys()
    {
        Fixture f;
        const QList<std::pair<QAction*, QString>> keys{
            {f.form.New, "Ctrl+N"},          {f.form.Load, "Ctrl+O"},     {f.form.Save, "Ctrl+S"},
            {f.form.SaveAs, "Ctrl+Shift+S"}, {f.form.WordList, "Ctrl+F"}, {f.form.Exit, "Ctrl+Q"}};
        for (const auto& [item, key] : keys)
            QCOMPARE(item->shortcut().toString(), key);
    }

    // Alt and a menu's letter, then an item's letter, reaches exactly one
    // item: Alt+F, E is Export, and Exit is Alt+F, X as on the window's
    // Exit button.
    void menuItemsHaveLettersOfTheirOwn_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("File") << "File";
        QTest::newRow("Priority") << "Priority";
        QTest::newRow("Help") << "Help";
    }
    void menuItemsHaveLettersOfTheirOwn()
    {
        QFETCH(QString, menu);
        Fixture f;
        const auto* shown = f.form.findChild<QMenu*>(menu);
        QVERIFY(shown);
        QHash<QChar, QString> taken;
        for (QAction* item : shown->actions()) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text + " has no letter"));
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!taken.contains(letter),
                     qPrintable(text + " shares its letter with " + taken.value(letter)));
            taken.insert(letter, text);
        }
        if (menu == QLatin1String("File")) {
            QCOMPARE(f.form.Exit->text(), QStringLiteral("E&xit"));
            QCOMPARE(f.form.Export->text(), QStringLiteral("&Export…"));
            QCOMPARE(f.form.Exit->text(), f.form.Command1->text());
        }
    }

    // Load, Save and Save As in the menu, and their keys, are there exactly
    // while their buttons are, and do what the buttons do.
    void itemsFollowTheirButtons()
    {
        Fixture f;
        f.state.mainList = {WordEntry{}};
        f.state.isSaved = false;
        f.showWindow();
        f.modes.refresh();
        for (QAction* item : {f.form.Load, f.form.Save, f.form.SaveAs})
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        QVERIFY(f.form.Recent->menuAction()->isEnabled());

        f.form.Command8->click(); // enter mode: no file buttons
        QCOMPARE(f.modes.current(), Mode::Enter);
        for (QAction* item : {f.form.Load, f.form.Save, f.form.SaveAs, f.form.Recent->menuAction()})
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        QTest::keyClick(&f.form, Qt::Key_O, Qt::ControlModifier); // nothing: no dialog asked
        QCOMPARE(f.dialogs.calls, QStringList{});

        f.form.Command12->click(); // back to idle
        // Ctrl+O runs Load with its questions: save the old first? No; add
        // the words? No; then the open dialog, cancelled.
        f.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::No};
        f.dialogs.chosenFiles = {std::nullopt};
        QTest::keyClick(&f.form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.dialogs.messageTexts(),
                 (QStringList{"Do you want to save the old file first?",
                              "Do you want to add the already entered words to the new file?"}));
        QCOMPARE(f.dialogs.fileRequests.size(), 1);
    }

    // The files opened or saved come first in Open Recent; choosing one runs
    // Load; one that is gone is reported and dropped.
    void recentFiles()
    {
        const QString gone = [] {
            QTemporaryDir elsewhere;
            return elsewhere.filePath(QStringLiteral("gone.dat"));
        }();
        QString three, two;
        {
            Fixture f;
            f.showWindow();
            three = f.copyOf(QStringLiteral("three.dat"));
            two = f.copyOf(QStringLiteral("two.dat"));
            f.dialogs.chosenFiles = {three};
            f.form.Load->trigger();
            f.dialogs.answers = {Dialogs::Answer::No}; // not added to the open words
            f.dialogs.chosenFiles = {two};
            f.form.Load->trigger();
            QCOMPARE(f.recentItems(), (QStringList{"&1 " + two, "&2 " + three}));
            // The settings outlive the window: a gone file is offered too.
            auto settings = programSettings();
            QStringList recent = settings->value("RecentFiles").toStringList();
            recent << gone;
            settings->setValue("RecentFiles", recent);
            settings->sync();
            QTemporaryDir keep; // the folder stays until the end of the test
            Q_UNUSED(keep);

            // After a restart: the same list, most recent first.
            Fixture again;
            again.showWindow();
            QCOMPARE(again.recentItems(), (QStringList{"&1 " + two, "&2 " + three, "&3 " + gone}));
            again.form.Recent->actions()[1]->trigger();
            QCOMPARE(again.state.filePath, three);
            QCOMPARE(again.state.wordCount(), 3);
            QCOMPARE(again.recentItems().first(), "&1 " + three);

            again.dialogs.answers = {Dialogs::Answer::Ok};
            again.form.Recent->actions()[2]->trigger();
            QCOMPARE(again.dialogs.messageTexts(),
                     QStringList{QStringLiteral("The file %1 is no longer there. It is taken off "
                                                "the recent files.")
                                     .arg(gone)});
            QCOMPARE(again.state.filePath, three); // nothing else changed
            QCOMPARE(again.recentItems(), (QStringList{"&1 " + three, "&2 " + two}));
        }
        Fixture empty;
        programSettings()->clear();
        QCOMPARE(empty.recentItems(), QStringList{"No recent files(off)"});
    }

    // Enter, Space or a click ends the start-up notice at once, as Esc does.
    void noticeEndsByKeyOrClick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << QStringLiteral("Enter");
        QTest::newRow("Space") << QStringLiteral("Space");
        QTest::newRow("click") << QStringLiteral("click");
    }

    void noticeEndsByKeyOrClick()
    {
        QFETCH(QString, how);
        Fixture f;
        QPointer<Form3> notice = f.main.startupNotice();
        QVERIFY(notice);
        QVERIFY(QTest::qWaitForWindowExposed(notice));
        if (how == QLatin1String("Enter"))
            QTest::keyClick(notice, Qt::Key_Return);
        else if (how == QLatin1String("Space"))
            QTest::keyClick(notice, Qt::Key_Space);
        else
            QTest::mouseClick(notice->Text1->viewport(), Qt::LeftButton);
        QVERIFY(!f.main.startupNotice());
        QVERIFY(f.form.isVisible());
    }

    // A word file named on the command line is read while the notice
    // shows: the window comes with the list.
    void commandLineFileReadDuringTheNotice()
    {
        // Not the fixture: the file must be named before the start-up.
        MainWindowFixture fixture;
        auto& [state, dialogs, ui, tickers, form, sizer, modes, list, window, main] = fixture;
        FileController files{window};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.dat"));
        QVERIFY(QFile::copy(testDataPath(QStringLiteral("three.dat")), path));
        files.openWhenStarted(main, path);
        main.startUp();
        QTRY_COMPARE(state.wordCount(), 3);
        QVERIFY(main.startupNotice()); // still showing
        QVERIFY(!form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Lexiprobe 2.3: three.dat"));
        main.endStartupNotice();
        QCoreApplication::processEvents();
        QCOMPARE(state.wordCount(), 3);      // read once
        QVERIFY(form.Command3->isEnabled()); // Learn: the face knows the words
    }

    // Ctrl+F opens the word list with the keyboard in its search box; Enter
    // on a found row shows that entry in enter mode; the table follows the
    // list.
    void wordListFromTheMainWindow()
    {
        WholeProgram p;
        for (const char* word : {"uno", "dos", "tres", "cuatro"}) {
            WordEntry e;
            e.foreign = QString::fromLatin1(word);
            p.state.mainList << e;
        }
        p.showWindow();
        WordListWindow& list = p.wordList;
        QTest::keyClick(&p.form, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(list.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QTRY_COMPARE(QApplication::focusWidget(), list.searchBox());
        QTest::keyClicks(list.searchBox(), QStringLiteral("tre"));
        QCOMPARE(list.table()->model()->rowCount(), 1);
        QTest::keyClick(list.searchBox(), Qt::Key_Return);
        QCOMPARE(p.modes.current(), Mode::Enter);
        QCOMPARE(p.form.Text1->text(), QStringLiteral("tres"));

        // Deleting the entry shown: the table follows.
        p.dialogs.answers = {Dialogs::Answer::Yes};
        p.form.Command25->click();
        QCOMPARE(p.state.wordCount(), 3);
        QCOMPARE(list.table()->model()->rowCount(), 0);
        list.searchBox()->clear();
        QCOMPARE(list.table()->model()->rowCount(), 3);

        // Sort and Mix in enter mode reorder the list: the table follows
        // (here sorted by the foreign word, so its rows are mapped anew).
        list.table()->sortByColumn(2, Qt::AscendingOrder);
        p.form.Command2->click();
        const QAbstractItemModel* rows = list.table()->model();
        const QStringList sorted{rows->index(0, 2).data().toString(),
                                 rows->index(1, 2).data().toString(),
                                 rows->index(2, 2).data().toString()};
        QCOMPARE(sorted, (QStringList{"cuatro", "dos", "uno"}));
    }

    // With the word list in front, the file keys do what they do in the
    // main window: Ctrl+O loads, Ctrl+S saves, Ctrl+N starts a new list,
    // Ctrl+Q leaves.
    void fileKeysWorkInTheWordList()
    {
        WholeProgram p;
        p.startWithThree();
        const QString two = p.copyOf(QStringLiteral("two.dat"));
        QWidget& list = p.wordList;
        p.wordList.showForSearch();
        QTRY_COMPARE(QApplication::activeWindow(), &list);

        p.dialogs.answers = {Dialogs::Answer::No}; // not added to the open words
        p.dialogs.chosenFiles = {two};
        QTest::keyClick(&list, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(p.state.filePath, two);
        QTRY_COMPARE(QApplication::activeWindow(), &list); // still in front
        QCOMPARE(p.state.wordCount(), 2);

        entryAt(p.state.mainList, 1).priority = 3;
        p.state.isSaved = false;
        p.modes.refresh(); // Save is offered for unsaved words
        QTest::keyClick(&list, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p.state.isSaved);
        QList<WordEntry> saved;
        QVERIFY(readWordFile(two, saved).ok());
        QCOMPARE(saved.first().priority, 3);

        QTest::keyClick(&list, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(p.state.wordCount(), 0);
        QVERIFY(p.state.filePath.isEmpty());

        QSignalSpy ended(&p.main, &MainController::programEnded);
        QTest::keyClick(&list, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(p.dialogs.calls.count(QStringLiteral("message")), 1); // only Load's question
    }

    // A search typed for one list is cleared when another list comes; words
    // added to the same list keep it.
    void searchGoesWithItsList()
    {
        WholeProgram p;
        p.startWithThree();
        const QString two = p.copyOf(QStringLiteral("two.dat"));
        p.wordList.showForSearch();
        QTest::keyClicks(p.wordList.searchBox(), QStringLiteral("zzz"));
        QCOMPARE(p.wordList.table()->model()->rowCount(), 0);

        p.dialogs.answers = {Dialogs::Answer::Yes}; // added to the open words
        p.dialogs.chosenFiles = {two};
        p.form.Load->trigger();
        QCOMPARE(p.state.wordCount(), 5);
        QCOMPARE(p.wordList.searchBox()->text(), QStringLiteral("zzz"));

        p.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::No}; // not saved, not added
        p.dialogs.chosenFiles = {two};
        p.form.Load->trigger();
        QCOMPARE(p.state.wordCount(), 2);
        QCOMPARE(p.wordList.searchBox()->text(), QString());
        QCOMPARE(p.wordList.table()->model()->rowCount(), 2);
    }

    // The word list's headers name the list's languages as they are chosen,
    // and lose them with the list.
    void wordListHeadersNameTheLanguages()
    {
        WholeProgram p;
        p.startWithThree();
        p.wordList.showForSearch();
        const QAbstractItemModel* rows = p.wordList.table()->model();
        ListLanguages spanish;
        spanish.foreign = {QStringLiteral("Spanish"), QStringLiteral("es")};
        p.dialogs.chosenLanguages = {spanish};
        p.form.Languages->trigger();
        QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Foreign Word (Spanish)"));
        p.form.New->trigger();
        QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Foreign Word"));
    }
};

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktopkeys.moc"
