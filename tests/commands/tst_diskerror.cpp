/*
 * Checks how disk and word-file failures are reported to the user. Each case queues answers in a
 * RecordingDialogs, passes it with an AppState and a RecordingCaption to one report function, and
 * then inspects the single message recorded: its text, title, icon, buttons and default button.
 * The cases also check the value handed back, which is the pressed answer or whether to try the
 * save again, and whether the list was detached from its file. A message titled "Disk Error"
 * clears the file path, marks the list unsaved and blanks the file name in the caption. Codes with
 * no message, and text a word file cannot store, leave all three as they were.
 */
#include "commands/DiskError.h"
#include "model/AppState.h"
#include "support/RecordingCaption.h"
#include "support/RecordingDialogs.h"
#include "support/WordLists.h"
#include "wordfile/WordFile.h"

#include <QTest>

using A = Dialogs::Answer;
using B = Dialogs::Buttons;

class TestDiskError : public QObject {
    Q_OBJECT

private slots:
    // The change to UTF-8 names the first character Windows-1252 lacks as a
    // reader sees it: a letter with the accent that made the change, never
    // the accent alone; without such a character, the other reason.
    void changeToUtf8NamesAWholeCharacter_data()
    {
        // The word goes into the second of two entries, and named is the phrase the message must
        // contain for it.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("named");
        QTest::newRow("a letter beyond Windows-1252")
            << QStringLiteral(u"caf\u00e9 \u0436") << QStringLiteral(u"such as \"\u0436\"");
        QTest::newRow("an accent on a letter")
            << QStringLiteral(u"cafe\u0301s") << QStringLiteral(u"such as \"e\u0301\"");
        // The pictographs joined by U+200D are expected to be named together as one character, not
        // split at the first code point.
        QTest::newRow("an emoji sequence")
            << QStringLiteral(u"x\U0001F469\u200D\U0001F467")
            << QStringLiteral(u"such as \"\U0001F469\u200D\U0001F467\"");
        // Both characters exist in Windows-1252, so nothing lacks a character there. As the row
        // name says, their bytes would have read as UTF-8, so the message gives the other reason
        // instead.
        QTest::newRow("none: the bytes would have read as UTF-8")
            << QStringLiteral(u"\u00cc\u20ac")
            << QStringLiteral(u"would read back as other letters");
    }
    void changeToUtf8NamesAWholeCharacter()
    {
        QFETCH(QString, word);
        QFETCH(QString, named);
        RecordingDialogs dialogs;
        // A single Ok for the single message box that reportNowUtf8 shows.
        dialogs.answers = {Dialogs::Answer::Ok};
        reportNowUtf8(dialogs, QStringLiteral("/tmp/words.dat"),
                      {wordEntry(5, QStringLiteral("a")), wordEntry(5, word)});
        QVERIFY2(dialogs.messageTexts().constFirst().contains(named),
                 qPrintable(dialogs.messageTexts().constFirst()));
        // The message opens with the file name in quotes, without its folder.
        QVERIFY(dialogs.messageTexts().constFirst().startsWith(QStringLiteral("\"words.dat\"")));
        // Learners read of older and newer word files; the encodings' names
        // are for the help.
        for (const char* technical : {"1252", "UTF"})
            QVERIFY2(!dialogs.messageTexts().constFirst().contains(QLatin1String(technical)),
                     technical);
    }

    // Save Priority writes one priority: the message is about its words
    // alone, not about another priority's letters that stayed in the list.
    void changeToUtf8ByOnePriorityNamesItsWords_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("named");
        // The list also holds entry 3, whose letter is not in Windows-1252. Because priority 4
        // alone is written, that letter must never be named.
        QTest::newRow("its own letter") << QStringLiteral(u"\u0451\u0436")
                                        << QStringLiteral(u"such as \"\u0451\"");
        QTest::newRow("its bytes would have read as UTF-8")
            << QStringLiteral(u"\u00cc\u20ac") << QStringLiteral(u"would read back as other letters");
    }
    void changeToUtf8ByOnePriorityNamesItsWords()
    {
        QFETCH(QString, written);
        QFETCH(QString, named);
        RecordingDialogs dialogs;
        dialogs.answers = {Dialogs::Answer::Ok};
        // The trailing 4 is the priority being written; only entries of that priority count for
        // the message.
        reportNowUtf8(dialogs, QStringLiteral("/tmp/words.dat"),
                      {wordEntry(3, QStringLiteral(u"\u03ba")), wordEntry(4, written)}, 4);
        QVERIFY2(dialogs.messageTexts().constFirst().contains(named),
                 qPrintable(dialogs.messageTexts().constFirst()));
    }

    // Each row holds a code, the expected text, the buttons and the answer queued for the dialog.
    // Codes 58, 61 and 68 appear once per answer, to show that whatever is pressed comes back
    // unchanged.
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<B>("buttons");
        QTest::addColumn<A>("answer");
        QTest::newRow("52") << 52 << "That filename is illegal." << B::Ok << A::Ok;
        QTest::newRow("54") << 54 << "Can't open your file for that type of access." << B::Ok
                            << A::Ok;
        QTest::newRow("55") << 55 << "That file is already open." << B::Ok << A::Ok;
        QTest::newRow("57") << 57 << "The disk is full." << B::Ok << A::Ok;
        QTest::newRow("58 Yes") << 58 << "File already exists. Continue?" << B::YesNoCancel
                                << A::Yes;
        QTest::newRow("61 Yes") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Yes;
        QTest::newRow("61 No") << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::No;
        QTest::newRow("61 Cancel")
            << 61 << "Disk is full. Continue?" << B::YesNoCancel << A::Cancel;
        QTest::newRow("62")
            << 62
            << "It seems that the content of the file is not that what it should be! "
               "Probably there is an '' or an ENTER too many! "
            << B::Ok << A::Ok;
        QTest::newRow("64") << 64 << "That filename is illegal." << B::Ok << A::Ok;
        QTest::newRow("68 Retry") << 68 << "That device appears to be unavailable."
                                  << B::RetryCancel << A::Retry;
        QTest::newRow("68 Cancel")
            << 68 << "That device appears to be unavailable." << B::RetryCancel << A::Cancel;
        QTest::newRow("71") << 71 << "The disk is not ready." << B::Ok << A::Ok;
        QTest::newRow("76") << 76 << "That path doesn't exist." << B::Ok << A::Ok;
        // Named FailureCode values are cast to int so they fit the same column as the numbered
        // codes; table() casts them back.
        QTest::newRow("too many words")
            << int(FailureCode::TooManyWords)
            << "The file holds more words than Lexiprobe can keep (32767)." << B::Ok << A::Ok;
        QTest::newRow("merge too large")
            << int(FailureCode::MergeTooLarge)
            << "The two lists together would hold more than 32767 words." << B::Ok << A::Ok;
        QTest::newRow("not a file")
            << int(FailureCode::NotAFile)
            << "That is not a file Lexiprobe can use: only ordinary files are read and "
               "written, no pipes, devices or other special files."
            << B::Ok << A::Ok;
        QTest::newRow("file too large")
            << int(FailureCode::FileTooLarge)
            << "The file is larger than a word file can be (64 MB)." << B::Ok << A::Ok;
        QTest::newRow("old contents not kept")
            << int(FailureCode::OldContentsNotKept)
            << "This file can only be written over in place, and Lexiprobe could not first keep "
               "a copy of its old contents in its state folder. Nothing was written."
            << B::Ok << A::Ok;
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

        // The static_cast from int accepts both the numbered codes and the named enumerators.
        const std::optional<A> result =
            reportDiskError(static_cast<FailureCode>(code), state, dialogs, caption);

        // The caller learns which button was pressed.
        QVERIFY(result);
        QCOMPARE(*result, answer);
        QCOMPARE(dialogs.shown.size(), 1);
        const Dialogs::Message& m = dialogs.shown.first().message;
        QTEST(m.text, "text");
        QTEST(m.buttons, "buttons");
        QCOMPARE(m.title, QStringLiteral("Disk Error"));
        QCOMPARE(m.icon, Dialogs::Icon::Exclamation);
        QFETCH(B, buttons);
        // The default button is the first of the set. For example, RetryCancel gives Retry,
        // YesNoCancel gives Yes, and Ok gives Ok.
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
        // Codes 0, 53 and -1 get no message. reportDiskError then returns an empty optional and
        // touches nothing.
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
        QVERIFY(!reportDiskError(static_cast<FailureCode>(code), state, dialogs, caption));
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(state.isSaved, true);
        // There is no trailing blank here, unlike the detached caption "Lexiprobe 2.3: ", so this
        // check tells an untouched caption from a detached one.
        QCOMPARE(caption.caption, QStringLiteral("Lexiprobe 2.3:"));
    }

    void unstorableText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("text");
        // Entry is the position named in the text, and field chooses the part of the entry: 0 is
        // the foreign word, 1 the first translation, 6 the phrases and information. The
        // ListTooLarge row names no entry, field or character, so it passes 0, -1 and an empty
        // string.
        const int unrepresentable = int(FailureCode::Unrepresentable);
        QTest::newRow("a list too large for a word file")
            << int(FailureCode::ListTooLarge) << 0 << -1 << QString()
            << "The list is too large to save: its word file would be larger than a word file "
               "can be (64 MB), and Lexiprobe could not load it again. Nothing was written; "
               "delete some words and save again.";
        QTest::newRow("quote in a translation") << unrepresentable << 12 << 1 << "\""
                                                << "The first translation of entry 12 holds a "
                                                   "character that a word file cannot store: \".";
        QTest::newRow("foreign word")
            << unrepresentable << 1 << 0 << QString(QChar(0xD83E))
            << QStringLiteral("The foreign word of entry 1 holds a character that a word file "
                              "cannot store: half of a character (a lone surrogate).");
        QTest::newRow("phrases") << unrepresentable << 3 << 6 << "\""
                                 << QStringLiteral(
                                        "The phrases and information of entry 3 holds a character "
                                        "that a word file cannot store: \".");
    }

    // Nothing was written: the list stays tied to its file.
    void unstorableText()
    {
        QFETCH(int, code);
        QFETCH(int, entry);
        QFETCH(int, field);
        QFETCH(QString, character);
        AppState state;
        state.filePath = "/w/open.dat";
        // The list is unsaved and the caption named before the call, so any detaching would show
        // in the checks after it.
        state.isSaved = false;
        RecordingDialogs dialogs;
        dialogs.answers = {A::Ok};
        RecordingCaption caption;
        caption.caption = "Lexiprobe 2.3: open.dat";
        WordFileResult result(static_cast<FailureCode>(code));
        result.entryPosition = entry;
        result.field = field;
        result.character = character;
        // A false result means no new try of the save is asked for.
        QVERIFY(!reportWordFileFailure(result, state, dialogs, caption));

        QCOMPARE(dialogs.shown.size(), 1);
        const Dialogs::Message& m = dialogs.shown.first().message;
        QTEST(m.text, "text");
        // The title is the program's own, not "Disk Error", and it goes with keeping the file.
        QCOMPARE(m.title, QStringLiteral("Lexiprobe 2.3"));
        QCOMPARE(m.icon, Dialogs::Icon::Exclamation);
        QCOMPARE(m.buttons, B::Ok);
        QCOMPARE(state.filePath, QStringLiteral("/w/open.dat"));
        QCOMPARE(state.isSaved, false);
        QCOMPARE(caption.caption, QStringLiteral("Lexiprobe 2.3: open.dat"));
    }

    // Saved, but not confirmed on the disk: the user is told.
    void unsyncedSaveIsTold()
    {
        RecordingDialogs dialogs;
        dialogs.answers = {A::Ok};
        // Only the dialogs are passed in: this report changes neither state nor caption.
        reportUnsyncedSave(dialogs);
        QCOMPARE(dialogs.shown.size(), 1);
        const Dialogs::Message& m = dialogs.shown.first().message;
        QCOMPARE(m.text,
                 QStringLiteral(
                     "The file was saved, but the system did not confirm that it is safely on the "
                     "disk. Keep another copy of your words until you are sure."));
        QCOMPARE(m.icon, Dialogs::Icon::Exclamation);
        QCOMPARE(m.buttons, B::Ok);
    }

    // Only Yes to a question that offers to continue asks for the same save
    // again.
    void yesToContinueTriesAgain_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<A>("answer");
        QTest::addColumn<bool>("again");
        // Disk full and file exists offer Yes, No and Cancel, and only Yes returns true. An I/O
        // error offers only Ok and never asks for a new try.
        QTest::newRow("disk full, Yes") << int(FailureCode::DiskFull) << A::Yes << true;
        QTest::newRow("disk full, No") << int(FailureCode::DiskFull) << A::No << false;
        QTest::newRow("disk full, Cancel") << int(FailureCode::DiskFull) << A::Cancel << false;
        QTest::newRow("file exists, Yes") << int(FailureCode::FileExists) << A::Yes << true;
        QTest::newRow("file exists, No") << int(FailureCode::FileExists) << A::No << false;
        QTest::newRow("I/O error, OK") << int(FailureCode::DeviceIO) << A::Ok << false;
    }

    void yesToContinueTriesAgain()
    {
        QFETCH(int, code);
        QFETCH(A, answer);
        AppState state;
        RecordingDialogs dialogs;
        dialogs.answers = {answer};
        RecordingCaption caption;
        // The braced code builds a WordFileResult carrying that code alone, with no entry, field
        // or character.
        QTEST(reportWordFileFailure({static_cast<FailureCode>(code)}, state, dialogs, caption),
              "again");
    }

    void otherFailuresOfTheWordFileDetach()
    {
        AppState state;
        state.filePath = "/w/open.dat";
        RecordingDialogs dialogs;
        dialogs.answers = {A::Ok};
        RecordingCaption caption;
        // NotAFile takes the Disk Error path, so unlike text that cannot be stored, the list is
        // detached from its file.
        reportWordFileFailure({FailureCode::NotAFile}, state, dialogs, caption);
        QCOMPARE(dialogs.shown.first().message.title, QStringLiteral("Disk Error"));
        QVERIFY(state.filePath.isEmpty());
        QCOMPARE(state.isSaved, false);
    }
};

// No application object is created, since the recording dialogs and caption need none.
QTEST_APPLESS_MAIN(TestDiskError)
#include "tst_diskerror.moc"
