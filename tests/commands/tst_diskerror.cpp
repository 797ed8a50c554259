#include "commands/DiskError.h"
#include "model/AppState.h"
#include "support/RecordingHost.h"
#include "support/RecordingToolkit.h"

#include <QTest>

using A = Toolkit::Answer;
using B = Toolkit::Buttons;

class TestDiskError : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<B>("buttons");
        QTest::addColumn<A>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("52") << 52 << "That filename is illegal." << B::Ok << A::Ok << 0;
        QTest::newRow("54") << 54 << "Can't open your file for that type of access." << B::Ok << A::Ok << 0;
        QTest::newRow("55") << 55 << "That file is already open." << B::Ok << A::Ok << 0;
        QTest::newRow("57") << 57 << "The disk is full." << B::Ok << A::Ok << 0;
        QTest::newRow("58 Yes") << 58 << "File already exists. Continue?" << B::YesNoCancel << A::Yes << 3;
        QTest::newRow("61 Yes") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Yes << 3;
        QTest::newRow("61 No") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::No << 3;
        QTest::newRow("61 Cancel") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Cancel << 2;
        QTest::newRow("62") << 62
                            << "It seems that the content of the file is not that what it should be! "
                               "Probably there is an '' or an ENTER too many! "
                            << B::Ok << A::Ok << 0;
        QTest::newRow("64") << 64 << "That filename is illegal." << B::Ok << A::Ok << 0;
        QTest::newRow("68 Retry") << 68 << "That device appears to be unavailable." << B::RetryCancel << A::Retry << 0;
        QTest::newRow("68 Cancel") << 68 << "That device appears to be unavailable." << B::RetryCancel << A::Cancel << 2;
        QTest::newRow("71") << 71 << "The disk is not ready." << B::Ok << A::Ok << 0;
        QTest::newRow("76") << 76 << "That path doesn't exist." << B::Ok << A::Ok << 0;
        QTest::newRow("too many words") << int(FailureCode::TooManyWords)
                                        << "The file holds more words than Lexiprobe can keep (32767)."
                                        << B::Ok << A::Ok << 0;
    }

    void table()
    {
        QFETCH(int, code);
        QFETCH(A, answer);
        AppState state;
        state.filePath = "/w/open.dat";
        state.isSaved = true;
        RecordingToolkit toolkit;
        toolkit.answers = {answer};
        RecordingHost host;

        const int result = reportDiskError(static_cast<FailureCode>(code), state, toolkit, host);

        QTEST(result, "result");
        QCOMPARE(toolkit.messages.size(), 1);
        const Toolkit::Message& m = toolkit.messages.first();
        QTEST(m.text, "text");
        QTEST(m.buttons, "buttons");
        QCOMPARE(m.title, QStringLiteral("Disk Error"));
        QCOMPARE(m.icon, Toolkit::Icon::Exclamation);
        QFETCH(B, buttons);
        const A first = buttons == B::Ok ? A::Ok : buttons == B::RetryCancel ? A::Retry : A::Yes;
        QCOMPARE(m.defaultButton, first);
        QCOMPARE(toolkit.calls.first(), QStringLiteral("normal"));
        // Detached from its file.
        QVERIFY(state.filePath.isEmpty());
        QCOMPARE(state.isSaved, false);
        QCOMPARE(host.caption, QStringLiteral("Lexiprobe 2.3: "));
    }

    void codesWithoutMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("0") << 0;
        QTest::newRow("53") << 53;
        QTest::newRow("-1") << -1;
    }

    void codesWithoutMessage()
    {
        QFETCH(int, code);
        AppState state;
        state.filePath = "/w/open.dat";
        state.isSaved = true;
        RecordingToolkit toolkit;
        toolkit.busy = true;
        RecordingHost host;
        QCOMPARE(reportDiskError(static_cast<FailureCode>(code), state, toolkit, host), 3);
        QVERIFY(toolkit.messages.isEmpty());
        QCOMPARE(toolkit.busy, false);
        QCOMPARE(state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(state.isSaved, true);
        QCOMPARE(host.caption, QStringLiteral("Lexiprobe 2.3:"));
    }

    void unrepresentableNamesTheWord()
    {
        AppState state;
        RecordingToolkit toolkit;
        RecordingHost host;
        reportDiskError(FailureCode::Unrepresentable, state, toolkit, host, "say \"hi\"");
        QVERIFY(toolkit.messages.first().text.contains("\"say \"hi\"\""));
    }
};

QTEST_APPLESS_MAIN(TestDiskError)
#include "tst_diskerror.moc"
