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
        QCOMPARE(state.browsePos, 0);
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
        clearList(state);
        QCOMPARE(state.wordCount(), 0);
        QCOMPARE(state.browsePos, 0);
        QCOMPARE(state.isSaved, false);
        QCOMPARE(state.filePath, QStringLiteral("/tmp/x.dat"));
        QVERIFY(vocabularyOpen(state)); // a file without words is still open
        QVERIFY(!hasWords(state));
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
