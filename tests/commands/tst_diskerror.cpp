#include "commands/DiskError.h"
#include "model/AppState.h"
#include "support/RecordingCaption.h"
#include "support/RecordingDialogs.h"

#include <QTest>

using A = Dialogs::Answer;
using B = Dialogs::Buttons;
using R = DiskErrorAnswer;

class TestDiskError : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<B>("buttons");
        QTest::addColumn<A>("answer");
        QTest::addColumn<R>("result");
        QTest::newRow("52") << 52 << "That filename is illegal." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("54") << 54 << "Can't open your file for that type of access." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("55") << 55 << "That file is already open." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("57") << 57 << "The disk is full." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("58 Yes") << 58 << "File already exists. Continue?" << B::YesNoCancel << A::Yes << R::Other;
        QTest::newRow("61 Yes") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Yes << R::Other;
        QTest::newRow("61 No") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::No << R::Other;
        QTest::newRow("61 Cancel") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Cancel << R::CancelOrAbort;
        QTest::newRow("62") << 62
                            << "It seems that the content of the file is not that what it should be! "
                               "Probably there is an '' or an ENTER too many! "
                            << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("64") << 64 << "That filename is illegal." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("68 Retry") << 68 << "That device appears to be unavailable." << B::RetryCancel << A::Retry << R::OkOrRetry;
        QTest::newRow("68 Cancel") << 68 << "That device appears to be unavailable." << B::RetryCancel << A::Cancel << R::CancelOrAbort;
        QTest::newRow("71") << 71 << "The disk is not ready." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("76") << 76 << "That path doesn't exist." << B::Ok << A::Ok << R::OkOrRetry;
        QTest::newRow("too many words") << int(FailureCode::TooManyWords)
                                        << "The file holds more words than Lexiprobe can keep (32767)."
                                        << B::Ok << A::Ok << R::OkOrRetry;
    }

    void table()
    {
        QFETCH(int, code);
        QFETCH(A, answer);
        AppState state;
        state.filePath = "/w/open.dat";
        state.isSaved = true;
        RecordingDialogs dialogs;
        dialogs.answers = {answer};
        RecordingCaption caption;

        const R result = reportDiskError(static_cast<FailureCode>(code), state, dialogs, caption);

        QTEST(result, "result");
        QCOMPARE(dialogs.shown.size(), 1);
        const Dialogs::Message& m = dialogs.shown.first().message;
        QTEST(m.text, "text");
        QTEST(m.buttons, "buttons");
        QCOMPARE(m.title, QStringLiteral("Disk Error"));
        QCOMPARE(m.icon, Dialogs::Icon::Exclamation);
        QFETCH(B, buttons);
        const A first = buttons == B::Ok ? A::Ok : buttons == B::RetryCancel ? A::Retry : A::Yes;
        QCOMPARE(m.defaultButton, first);
        // Detached from its file.
        QVERIFY(state.filePath.isEmpty());
        QCOMPARE(state.isSaved, false);
        QCOMPARE(caption.caption, QStringLiteral("Lexiprobe 2.3: "));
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
        RecordingDialogs dialogs;
        RecordingCaption caption;
        QCOMPARE(reportDiskError(static_cast<FailureCode>(code), state, dialogs, caption), R::Other);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(state.isSaved, true);
        QCOMPARE(caption.caption, QStringLiteral("Lexiprobe 2.3:"));
    }

    void unrepresentableNamesTheWord()
    {
        AppState state;
        RecordingDialogs dialogs;
        dialogs.answers = {A::Ok};
        RecordingCaption caption;
        reportDiskError(FailureCode::Unrepresentable, state, dialogs, caption, "say \"hi\"");
        QVERIFY(dialogs.shown.first().message.text.contains("\"say \"hi\"\""));
    }
};

QTEST_APPLESS_MAIN(TestDiskError)
#include "tst_diskerror.moc"
