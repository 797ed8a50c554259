#include "ui/toolkit/QtToolkit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using A = Toolkit::Answer;

namespace {

const QString wordFilter = QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");

// Runs `act` on the modal window once it is up, the way a user would meet it.
void whenModal(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

// Chooses the filter at `filterIndex` (0-based) with the keyboard, as a user
// picks it from the list, then types `name` and presses Enter.
void typeFileName(QWidget* modal, int filterIndex, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    for (int i = types->currentIndex(); i < filterIndex; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    nameBox->setFocus();
    nameBox->selectAll();
    QTest::keyClicks(nameBox, name);
    QTest::keyClick(nameBox, Qt::Key_Return);
}

} // namespace

class TestQtToolkit : public QObject {
    Q_OBJECT

private slots:
    void dialogsShowTheWordFileFilterWithDataFilesSelected()
    {
        QTemporaryDir dir;
        QtToolkit toolkit;
        QStringList filters;
        QString selected, proposedName, proposedFolder;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            proposedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            proposedFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        const auto chosen = toolkit.chooseFileToSave({wordFilter, 1, dir.filePath(QStringLiteral("last.dat"))});
        QVERIFY(!chosen); // cancelled
        QCOMPARE(filters, (QStringList{QStringLiteral("Data Files (*.dat)"), QStringLiteral("All Files (*)")}));
        QCOMPARE(selected, QStringLiteral("Data Files (*.dat)"));
        QCOMPARE(proposedName, QStringLiteral("last.dat"));
        QCOMPARE(proposedFolder, QDir(dir.path()).absolutePath());
    }

    void saveDialogAddsDatOnlyUnderDataFiles_data()
    {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension, Data Files") << 0 << "words" << "words.dat";
        QTest::newRow("own extension, Data Files") << 0 << "words.txt" << "words.txt";
        QTest::newRow("no extension, All Files") << 1 << "words" << "words";
    }

    void saveDialogAddsDatOnlyUnderDataFiles()
    {
        QFETCH(int, filterIndex);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        QtToolkit toolkit;
        whenModal([&](QWidget* modal) { typeFileName(modal, filterIndex, typed); });
        const auto path = toolkit.chooseFileToSave({wordFilter, 1, dir.filePath(QStringLiteral("x.dat"))});
        QVERIFY(path);
        QFETCH(QString, chosen);
        QCOMPARE(*path, dir.filePath(chosen));
    }

    void openDialogReturnsTheFullPath()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("spanish.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QtToolkit toolkit;
        whenModal([](QWidget* modal) { typeFileName(modal, 0, QStringLiteral("spanish.dat")); });
        const auto chosen = toolkit.chooseFileToOpen({wordFilter, 1, dir.filePath(QStringLiteral("other.dat"))});
        QVERIFY(chosen);
        QCOMPARE(*chosen, file.fileName());
    }

    void messageBoxes_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("answer");
        const auto yesNo = int(Toolkit::Buttons::YesNo);
        QTest::newRow("Enter takes the default No") << yesNo << int(A::No) << int(Qt::Key_Return)
                                                   << QStringList{"&Yes", "&No"} << int(A::No);
        QTest::newRow("Enter takes the default Yes") << yesNo << int(A::Yes) << int(Qt::Key_Return)
                                                    << QStringList{"&Yes", "&No"} << int(A::Yes);
        QTest::newRow("Esc on a question is No") << yesNo << int(A::Yes) << int(Qt::Key_Escape)
                                                << QStringList{"&Yes", "&No"} << int(A::No);
        QTest::newRow("Esc on Retry/Cancel is Cancel")
            << int(Toolkit::Buttons::RetryCancel) << int(A::Retry) << int(Qt::Key_Escape)
            << QStringList{"Retry", "Cancel"} << int(A::Cancel);
        QTest::newRow("Enter on Yes/No/Cancel takes Yes")
            << int(Toolkit::Buttons::YesNoCancel) << int(A::Yes) << int(Qt::Key_Return)
            << QStringList{"&Yes", "&No", "Cancel"} << int(A::Yes);
        QTest::newRow("Esc on OK is OK")
            << int(Toolkit::Buttons::Ok) << int(A::Ok) << int(Qt::Key_Escape) << QStringList{"OK"} << int(A::Ok);
    }

    void messageBoxes()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, key);
        QtToolkit toolkit;
        QString title, text;
        QStringList shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            QTest::keyClick(box, Qt::Key(key));
        });
        const Toolkit::Message message{QStringLiteral("That path doesn't exist."), QStringLiteral("Disk Error"),
                                       Toolkit::Icon::Exclamation, Toolkit::Buttons(buttons),
                                       Toolkit::Answer(defaultButton)};
        const A answer = toolkit.showMessage(message);
        QCOMPARE(title, QStringLiteral("Disk Error"));
        QCOMPARE(text, QStringLiteral("That path doesn't exist."));
        QCOMPARE(icon, QMessageBox::Warning);
        QFETCH(QStringList, captions);
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
        QTEST(int(answer), "answer");
    }
};

QTEST_MAIN(TestQtToolkit)
#include "tst_qttoolkit.moc"
