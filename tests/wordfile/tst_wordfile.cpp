/*
 * Tests the word-list file codec from every side: exact record bytes, reading and writing, which
 * encoding a file is read in and saved in, the UTF-8 block decoders and encoders at every width
 * and alignment, the size and word limits, and the file-level checks on disk. Most tests are QTest
 * data-driven: a slot named X_data adds named rows whose columns X fetches, one run per row. Tests
 * that switch the UTF-8 block width hold a WidestBlocksAfter guard, so a failing comparison that
 * returns early still restores the widest width for the tests after it. Tests marked with
 * REQUIRE_TEST_DATA read fixture files through testDataPath, and the file-name tests go through
 * raw POSIX calls so that names are handled as bytes.
 */
#include "TestData.h"
#include "model/AppState.h"
#include "support/ScriptSamples.h"
#include "support/WordLists.h"
#include "wordfile/FileName.h"
#include "wordfile/Utf8Blocks.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// Registering these enums as metatypes lets them be QTest data columns, which QFETCH and QTEST
// carry through QVariant.
Q_DECLARE_METATYPE(FailureCode)
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// The names in a folder, as bytes.
QList<QByteArray> namesIn(const QByteArray& folder)
{
    // Lists a folder through opendir and readdir rather than QDir, so each name comes back as its
    // exact bytes even when it is not UTF-8.
    QList<QByteArray> names;
    // A folder that cannot be opened yields an empty list rather than an error.
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Leaves out the "." and ".." entries; the remaining names are in readdir's order, not
            // sorted.
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

// Encodes with the given filter and encoding, and returns "<failed>" on failure, because an empty
// list legitimately encodes to no bytes and a failure must not compare equal to that.
QByteArray encoded(const QList<WordEntry>& entries, int filter = allEntries,
                   TextEncoding encoding = TextEncoding::Windows1252)
{
    QByteArray bytes;
    const WordFileResult result = encodeWordFile(entries, filter, bytes, encoding);
    return result.ok() ? bytes : QByteArray("<failed>");
}

QByteArray record(const QByteArray& foreign)
{
    // One record with priority 5, the given bytes as its second field and six empty texts, ended
    // by CR LF; record("house") gives 5,"house","","","","","","" CR LF.
    return "5,\"" + foreign + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

// Every width of block this processor converts UTF-8 with, narrowest first.
QList<Utf8Blocks> blockWidths()
{
    // Keeps each width up to widestUtf8Blocks(), relying on the enum values being ordered from
    // narrowest to widest.
    QList<Utf8Blocks> widths;
    for (const Utf8Blocks blocks : {Utf8Blocks::None, Utf8Blocks::Ssse3, Utf8Blocks::Avx2,
                                     Utf8Blocks::Avx512}) {
        if (blocks <= widestUtf8Blocks())
            widths << blocks;
    }
    return widths;
}

// Puts the widest blocks back when a test that tried each width ends.
struct WidestBlocksAfter {
    // Runs even when a QCOMPARE fails and returns from the test early, so a narrow width never
    // leaks into later tests.
    ~WidestBlocksAfter() { useUtf8Blocks(widestUtf8Blocks()); }
};

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name without the suffix.
class TestWordFile : public QObject {
    Q_OBJECT

private slots:
    // Rows pair a list with the exact bytes it must encode to; each must also decode back to the
    // same list.
    void goldenBytes_data()
    {
        QTest::addColumn<QList<WordEntry>>("entries");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("empty list") << QList<WordEntry>{} << QByteArray();
        // An entry with empty texts still writes all seven quoted fields.
        QTest::newRow("priority 5, all texts empty")
            << QList<WordEntry>{wordEntry(5)}
            << QByteArray("5,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
        QTest::newRow("casa") << QList<WordEntry>{wordEntry(3, "casa", "house")}
                              << QByteArray("3,\"casa\",\"house\",\"\",\"\",\"\",\"\",\"\"\r\n");
        // The three texts given to wordEntry land in the second, third and last fields, and
        // translation2 to translation5 fill the fourth to seventh, so the letters a to g come out
        // in field order.
        QTest::newRow("all seven fields in order") << QList<WordEntry>{[] {
            WordEntry e = wordEntry(2, "a", "b", "g");
            e.translation2 = "c";
            e.translation3 = "d";
            e.translation4 = "e";
            e.translation5 = "f";
            return e;
        }()} << QByteArray("2,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"\r\n");
        // Every character here is in Windows-1252, so each becomes one byte and no mark is
        // written: é is 0xE9, the euro sign 0x80, œ 0x9C.
        QTest::newRow("Windows-1252 letters and the euro sign")
            << QList<WordEntry>{wordEntry(1, QString::fromUtf8("\u00e9t\u00e9"),
                                          QString::fromUtf8("\u20ac\u0153"))}
            << QByteArray("1,\"\xe9t\xe9\",\"\x80\x9c\",\"\",\"\",\"\",\"\",\"\"\r\n");
        // One character outside Windows-1252 switches the whole file to UTF-8 behind the mark, so
        // the é of the first field becomes two bytes too.
        QTest::newRow("a letter beyond Windows-1252: UTF-8 after the mark")
            << QList<WordEntry>{wordEntry(1, QString::fromUtf8("\u00e9t\u00e9"),
                                          QString::fromUtf8("\u0436"))}
            << QByteArray("\xEF\xBB\xBF"
                          "1,\"\xC3\xA9t\xC3\xA9\",\"\xD0\xB6\",\"\",\"\",\"\",\"\",\"\"\r\n");
        // Priorities are 16-bit signed values, written in decimal with a minus sign where needed.
        QTest::newRow("negative, zero and large priorities")
            << QList<WordEntry>{wordEntry(-3), wordEntry(0), wordEntry(32767)}
            << QByteArray("-3,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                          "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                          "32767,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    }

    void goldenBytes()
    {
        QFETCH(QList<WordEntry>, entries);
        QFETCH(QByteArray, bytes);
        // The default encoding of encoded is Windows-1252, which is why the UTF-8 row must come
        // out with the mark.
        QCOMPARE(encoded(entries), bytes);

        QList<WordEntry> back;
        // FailureCode::None is what a successful read reports.
        QCOMPARE(decodeWordFile(bytes, back).code, FailureCode::None);
        QCOMPARE(back, entries);
    }

    void smallestRecordIs24Bytes_data()
    {
        QTest::addColumn<qint16>("priority");
        QTest::newRow("0") << qint16(0);
        QTest::newRow("1") << qint16(1);
        QTest::newRow("5") << qint16(5);
        QTest::newRow("9") << qint16(9);
    }

    // Worked count: one digit, then seven times a comma and two quotes (21 bytes), then CR LF: 1 +
    // 21 + 2 = 24.
    void smallestRecordIs24Bytes()
    {
        // One digit, seven empty quoted texts after commas, CR LF.
        QFETCH(qint16, priority);
        QByteArray bytes;
        QVERIFY(encodeWordFile({wordEntry(priority)}, allEntries, bytes).ok());
        QCOMPARE(bytes.size(), 24);
    }

    void phrasesWithLineBreakAndCommaRoundTrip()
    {
        // A comma and a CR LF inside a quoted text are part of the text, not separators.
        const WordEntry e = wordEntry(4, {}, {}, "el perro, la perra\r\nsecond line");
        const QByteArray bytes = encoded({e});
        // The CR LF inside the text plus the one ending the record give a count of 2.
        QCOMPARE(bytes.count("\r\n"), 2); // one record over two physical lines
        QList<WordEntry> back;
        QVERIFY(decodeWordFile(bytes, back).ok());
        QCOMPARE(back, QList<WordEntry>{e});
    }

    void everyByteRoundTrips()
    {
        // All 256 bytes but the double quote survive a read and a write.
        QByteArray text;
        // The double quote is the only byte left out, since a quoted text has no way to hold it.
        for (int b = 0; b < 256; ++b) {
            if (b != '"')
                text.append(char(b));
        }
        // The run of bytes from 0x80 up is not strict UTF-8 (0x80 is a stray continuation byte),
        // so the file is read as Windows-1252 and the default encoding writes it back identically.
        const QByteArray file = "5,\"" + text + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        QList<WordEntry> entries;
        QVERIFY(decodeWordFile(file, entries).ok());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(encoded(entries), file);
    }

    void priorityFilter()
    {
        // Two entries share priority 3 so the filter is shown keeping both, in their original
        // order.
        const QList<WordEntry> entries{wordEntry(5, "a"), wordEntry(3, "b"), wordEntry(1, "c"),
                                       wordEntry(3, "d")};
        QList<WordEntry> back;
        // The filter is a priority: only entries whose priority equals 3 are written.
        QVERIFY(decodeWordFile(encoded(entries, 3), back).ok());
        QCOMPARE(back, (QList<WordEntry>{wordEntry(3, "b"), wordEntry(3, "d")}));
    }

    // Every script comes back as it went in, from a file in UTF-8 after the
    // mark; so does each text of a list that Windows-1252 holds but for one.
    void everyScriptRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        for (const ScriptSample& sample : scriptSamples())
            QTest::newRow(sample.name) << sample.text;
    }

    // The first entry fits Windows-1252, and the second carries the script sample in four fields,
    // one of them split by CR LF.
    void everyScriptRoundTrips()
    {
        QFETCH(QString, text);
        QList<WordEntry> entries{
            wordEntry(5, QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac")),
            wordEntry(2, text, text, text + QStringLiteral("\r\n") + text)};
        entries[1].translation5 = text;
        QByteArray bytes;
        const WordFileResult written = encodeWordFile(entries, allEntries, bytes);
        QVERIFY(written.ok());
        // The save must report UTF-8 with the mark, so every sample has to force Windows-1252 to
        // give way.
        QCOMPARE(written.encoding, TextEncoding::Utf8);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "5,\""));
        QList<WordEntry> back;
        const WordFileResult read = decodeWordFile(bytes, back);
        QVERIFY(read.ok());
        QCOMPARE(read.encoding, TextEncoding::Utf8);
        QCOMPARE(back, entries);
    }

    // How a file without the mark is read: as UTF-8 only when its bytes are
    // strict UTF-8 beyond ASCII. Either way it is written back as it was.
    void encodingIsToldByTheBytes_data()
    {
        // Each row gives file bytes, the encoding the reader must report for them, and the text
        // expected in the second field.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("foreign");

        QTest::newRow("ASCII") << record("house") << TextEncoding::Windows1252 << "house";
        QTest::newRow("Windows-1252 letters")
            << record("\xE9t\xE9, Stra\xDF"
                      "e")
            << TextEncoding::Windows1252 << QStringLiteral(u"été, Straße");
        // C9 94 alone would be valid UTF-8, but E9 followed by a space is not, so the whole file
        // is read as Windows-1252 and 0x94 becomes a closing curly quote.
        QTest::newRow(
            "a pair of Windows-1252 letters that reads as UTF-8, beside one that does not")
            << record("CAF\xC9\x94 \xE9") << TextEncoding::Windows1252
            << QStringLiteral(u"CAFÉ” é");
        QTest::newRow("UTF-8 with the mark")
            << "\xEF\xBB\xBF" + record("\xD0\xB6") << TextEncoding::Utf8 << QStringLiteral(u"ж");
        QTest::newRow("UTF-8 with the mark, ASCII only")
            << "\xEF\xBB\xBF" + record("house") << TextEncoding::Utf8 << "house";
        // Valid UTF-8 beyond ASCII with no mark is reported as Utf8WithoutMark, so a save can keep
        // the file without a mark.
        QTest::newRow("UTF-8 without the mark, as an editor writes it")
            << record("\xC3\xA9t\xC3\xA9 \xF0\x9F\xA6\x94") << TextEncoding::Utf8WithoutMark
            << QStringLiteral(u"été 🦔");
        // One invalid byte anywhere decides the whole file, so the valid Cyrillic letter before it
        // is read byte by byte as Ð and ¶.
        QTest::newRow("UTF-8 but for a letter at the end: Windows-1252 throughout")
            << QByteArray("5,\"\xD0\xB6 \xE9\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")
            << TextEncoding::Windows1252 << QStringLiteral(u"Ð¶ é");
        // Overlong forms, encoded surrogates, cut sequences and values past U+10FFFF are each
        // refused as UTF-8, and their bytes are read singly as Windows-1252 characters.
        QTest::newRow("an overlong form is no UTF-8")
            << record("\xC0\xAF") << TextEncoding::Windows1252 << QStringLiteral(u"À¯");
        QTest::newRow("an encoded surrogate half is no UTF-8")
            << record("\xED\xA0\x80") << TextEncoding::Windows1252 << QStringLiteral(u"í\u00A0€");
        QTest::newRow("a sequence cut short is no UTF-8")
            << record("\xE4\xB8") << TextEncoding::Windows1252 << QStringLiteral(u"ä¸");
        QTest::newRow("past U+10FFFF is no UTF-8")
            << record("\xF5\x80\x80\x80") << TextEncoding::Windows1252 << QStringLiteral(u"õ€€€");
    }

    void encodingIsToldByTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, foreign);
        QList<WordEntry> entries;
        const WordFileResult read = decodeWordFile(bytes, entries);
        QVERIFY(read.ok());
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].foreign, foreign);
        // Writing back in the reported encoding must reproduce the input exactly, including
        // whether a mark is present.
        QCOMPARE(encoded(entries, allEntries, read.encoding), bytes);
    }

    // A file keeps its encoding while that holds the list; Windows-1252
    // gives way to UTF-8 with the mark only for a character it lacks.
    void encodingOfASave_data()
    {
        // before is the encoding handed to the save, after is the encoding the save reports, and
        // start is the prefix the bytes must begin with.
        QTest::addColumn<TextEncoding>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("after");
        QTest::addColumn<QByteArray>("start");

        const QString cyrillic = QStringLiteral(u"ж");
        QTest::newRow("Windows-1252 that holds the list")
            << TextEncoding::Windows1252 << QStringLiteral(u"é") << TextEncoding::Windows1252
            << QByteArray("5,\"\xE9");
        QTest::newRow("Windows-1252 that cannot")
            << TextEncoding::Windows1252 << cyrillic << TextEncoding::Utf8
            << QByteArray("\xEF\xBB\xBF"
                          "5,\"\xD0\xB6");
        // In Windows-1252, Ì€ would be CC 80, which is a valid two-byte UTF-8 sequence for U+0300;
        // the file would then be read back as UTF-8, so the save switches to UTF-8 with the mark.
        QTest::newRow("Windows-1252 whose bytes would read back as UTF-8")
            << TextEncoding::Windows1252 << QStringLiteral(u"Ì€") << TextEncoding::Utf8
            << QByteArray("\xEF\xBB\xBF"
                          "5,\"\xC3\x8C\xE2\x82\xAC");
        QTest::newRow("UTF-8 stays UTF-8")
            << TextEncoding::Utf8 << QStringLiteral(u"é") << TextEncoding::Utf8
            << QByteArray("\xEF\xBB\xBF"
                          "5,\"\xC3\xA9");
        // A file without the mark keeps no mark even when its new text lies outside Windows-1252.
        QTest::newRow("UTF-8 without the mark stays so")
            << TextEncoding::Utf8WithoutMark << cyrillic << TextEncoding::Utf8WithoutMark
            << QByteArray("5,\"\xD0\xB6");
    }

    void encodingOfASave()
    {
        QFETCH(TextEncoding, before);
        QFETCH(QString, text);
        QFETCH(TextEncoding, after);
        QFETCH(QByteArray, start);
        QByteArray bytes;
        const WordFileResult written =
            encodeWordFile({wordEntry(5, text)}, allEntries, bytes, before);
        QVERIFY(written.ok());
        QCOMPARE(written.encoding, after);
        // On failure the message shows the written bytes in hex.
        QVERIFY2(bytes.startsWith(start), bytes.toHex(' ').constData());
    }

    // The mark is no text: a file of the mark alone is an empty list, and
    // damage after it is damage.
    void utf8FileDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FailureCode>("code");
        // A file holding only the mark reads as an empty list without error.
        QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << FailureCode::None;
        // Behind the mark there is no fallback to Windows-1252: a byte that is not UTF-8 makes the
        // file damaged.
        QTest::newRow("a byte that is no UTF-8")
            << "\xEF\xBB\xBF" + record("caf\xE9") << FailureCode::DamagedFile;
        QTest::newRow("the mark twice")
            << "\xEF\xBB\xBF\xEF\xBB\xBF" + record("x") << FailureCode::DamagedFile;
        // The explicit length keeps the embedded zero bytes, which would otherwise end the literal
        // at the first zero.
        QTest::newRow("UTF-16 with its mark, as a text editor may save it")
            << QByteArray("\xFF\xFE"
                          "5\0,\0\"\0x\0\"\0",
                          12)
            << FailureCode::DamagedFile;
        QTest::newRow("UTF-16 without a mark")
            << QByteArray("5\0,\0\"\0x\0\"\0", 10) << FailureCode::DamagedFile;
        // A mark anywhere but at the very start counts as damage.
        QTest::newRow("the mark after the first record")
            << record("x") + "\xEF\xBB\xBF" + record("y") << FailureCode::DamagedFile;
    }

    void utf8FileDamage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FailureCode, code);
        QList<WordEntry> entries;
        QCOMPARE(decodeWordFile(bytes, entries).code, code);
        // A failed read leaves the list empty.
        QVERIFY(entries.isEmpty());
    }

    // Texts are decoded in blocks of sixteen or thirty-two bytes that read
    // past the text where they may: whatever stands at a block's edge or
    // after the text, it is read as Qt's own decoder reads it, and bytes Qt
    // holds not UTF-8 are refused. So is a text up to its closing quote,
    // which the same pass finds.
    void utf8DecodingAtEveryOffset_data()
    {
        // The pieces mix valid sequences with each kind of invalid one, so both outcomes are
        // checked at every offset.
        QTest::addColumn<QByteArray>("piece");
        QTest::newRow("a two-byte letter") << QByteArray("\xD0\xB6");
        QTest::newRow("a three-byte letter") << QByteArray("\xE4\xB8\xAD");
        QTest::newRow("an astral character") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("a lead cut off") << QByteArray("\xD0");
        QTest::newRow("a lead before a letter") << QByteArray("\xD0z");
        QTest::newRow("two leads") << QByteArray("\xD0\xD0\xB6");
        QTest::newRow("a stray continuation") << QByteArray("\xB6");
        QTest::newRow("an overlong letter") << QByteArray("\xC1\x81");
        QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF");
        QTest::newRow("a lead no letter has") << QByteArray("\xC1");
        QTest::newRow("a surrogate half") << QByteArray("\xED\xA0\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("a Windows-1252 letter") << QByteArray("\xE9");
        QTest::newRow("a byte UTF-8 never holds") << QByteArray("\xFF");
        // Sixteen bytes after the three-byte letter, where the careful
        // decoding that took it gives way to blocks again.
        QTest::newRow("a byte UTF-8 never holds after a three-byte letter")
            << QByteArray("\xE4\xB8\xAD" + QByteArray(13, 'a') + "\xFF");
    }

    // Slides each piece across every alignment: a prefix of 0 to 36 one-byte or two-byte letters
    // shifts it past several 16- and 32-byte block edges, at odd and even phase, with each kind of
    // text after it.
    void utf8DecodingAtEveryOffset()
    {
        QFETCH(QByteArray, piece);
        // Restores the widest block width even if a comparison below fails.
        const WidestBlocksAfter restore;
        // What a buffer may hold after a text: bytes that would complete a
        // cut letter, or leads the text does not have.
        const QByteArray tail = QByteArray("\xB6\xD0\xE4\xB8").repeated(10);
        for (const Utf8Blocks blocks : blockWidths()) {
            useUtf8Blocks(blocks);
            for (const QByteArray& before : {QByteArray("a"), QByteArray("\xD0\xB6")}) {
                // With two-byte letters, 36 repeats reach 72 bytes, past two 32-byte blocks.
                for (int count = 0; count <= 36; ++count) {
                    // The last is longer than the decoder's kept buffer.
                    for (const QByteArray& after :
                         {QByteArray(), QByteArray("a"), QByteArray("\xD0\xB6"),
                          QByteArray("\xD0\xB6").repeated(40),
                          QByteArray("\xD0\xB6").repeated(17000)}) {
                        const QByteArray bytes = before.repeated(count) + piece + after;
                        // Qt's stateless UTF-8 decoder is the reference: its hasError flag says
                        // whether the bytes count as strict UTF-8, and its output is the text that
                        // must come out.
                        QStringDecoder qt(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
                        const QString expected = qt.decode(bytes);
                        const bool utf8 = !qt.hasError();
                        QCOMPARE(isStrictUtf8(bytes), utf8);
                        QString text(QStringLiteral("untouched"));
                        // The output string starts as "untouched" to prove decodeStrictUtf8 writes
                        // it only when decoding succeeds.
                        const bool decoded = decodeStrictUtf8(bytes, text);
                        QCOMPARE(decoded, utf8);
                        QCOMPARE(text, decoded ? expected : QStringLiteral("untouched"));
                        // The quote-bounded checks need the quote to appear only as the closer, so
                        // bytes that already hold one are not tested that way.
                        if (bytes.contains('"'))
                            continue;
                        // Closed by a quote, with more bytes after it, or
                        // never closed.
                        for (const QByteArray& closing : {QByteArray("\""), "\"" + tail}) {
                            QString text(QStringLiteral("untouched"));
                            const qsizetype length =
                                decodeStrictUtf8UpTo(bytes + closing, '"', text);
                            // On success the returned length counts only the bytes before the
                            // quote; on failure it is the notStrictUtf8 value.
                            QCOMPARE(length, utf8 ? bytes.size() : notStrictUtf8);
                            QCOMPARE(text, utf8 ? expected : QStringLiteral("untouched"));
                        }
                        QString unclosed(QStringLiteral("untouched"));
                        // Without a closing quote, valid bytes give noStopByte, and the output
                        // string stays untouched even then.
                        QCOMPARE(decodeStrictUtf8UpTo(bytes, '"', unclosed),
                                 utf8 ? noStopByte : notStrictUtf8);
                        QCOMPARE(unclosed, QStringLiteral("untouched"));
                    }
                }
            }
        }
    }

    // A text longer than the decoder's kept buffer goes on in a larger one:
    // a character across the edge of the kept buffer's stretch comes out
    // whole, and the text still ends at its quote.
    void utf8TextAcrossTheKeptBuffer()
    {
        // Restores the widest block width even if a comparison below fails.
        const WidestBlocksAfter restore;
        for (const Utf8Blocks blocks : blockWidths()) {
            useUtf8Blocks(blocks);
            for (const QByteArray& piece :
                 {QByteArray("\xD0\xB6"), QByteArray("\xE4\xB8\xAD"), QByteArray("\xF0\x9F\x98\x80")}) {
                // These counts move the three multi-byte characters one byte at a time across the
                // 16 KiB offset, from 40 bytes before it to 8 bytes after it.
                for (int count = 16 * 1024 - 40; count <= 16 * 1024 + 8; ++count) {
                    // The trailing z gives the text a last ASCII byte after the multi-byte run.
                    const QByteArray bytes = QByteArray(count, 'a') + piece.repeated(3) + "z";
                    const QString expected = QString::fromUtf8(bytes);
                    QString text;
                    // The x after the quote must not be read into the text, and the length must
                    // stop at the quote.
                    QCOMPARE(decodeStrictUtf8UpTo(bytes + "\"x", '"', text), bytes.size());
                    QCOMPARE(text, expected);
                    // The same bytes decoded as a whole buffer, without a stop byte, must give the
                    // same text.
                    QVERIFY(decodeStrictUtf8(bytes, text));
                    QCOMPARE(text, expected);
                }
            }
        }
    }

    // Texts are encoded eight units at a time, with short tails copied
    // aside: whatever stands at a block's edge, the bytes are Qt's own.
    void utf8EncodingAtEveryOffset_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::newRow("a two-byte letter") << QStringLiteral("ж");
        QTest::newRow("the last two-byte letter") << QStringLiteral("\u07FF");
        QTest::newRow("the first three-byte letter") << QStringLiteral("\u0800");
        QTest::newRow("a three-byte letter") << QStringLiteral("中");
        QTest::newRow("the last letter of the first plane") << QStringLiteral("\uFFFD");
        QTest::newRow("an astral character") << QStringLiteral("😀");
        QTest::newRow("a letter with a combining mark") << QStringLiteral("e\u0301");
        QTest::newRow("a surrogate half") << QString(QChar(0xD800));
        QTest::newRow("a low surrogate half") << QString(QChar(0xDC00));
    }

    // Same sweep for the encoder: the piece is shifted across 8-unit blocks at every alignment,
    // and the bytes must equal QString::toUtf8, whatever that makes of a lone surrogate half.
    void utf8EncodingAtEveryOffset()
    {
        QFETCH(QString, piece);
        const WidestBlocksAfter restore;
        for (const Utf8Blocks blocks : blockWidths()) {
            useUtf8Blocks(blocks);
            for (const QString& before : {QStringLiteral("a"), QStringLiteral("ж")}) {
                // Up to twelve leading units place the piece at each position in and past the
                // first block of eight.
                for (int count = 0; count <= 12; ++count) {
                    for (const QString& after : {QString(), QStringLiteral("a"), QStringLiteral("ж"),
                                                 QStringLiteral("ж a").repeated(8)}) {
                        const QString text = before.repeated(count) + piece + after;
                        // encodeUtf8 writes through a raw pointer, so utf8Room must give at least
                        // the bytes that many UTF-16 units can need; the buffer is then cut to the
                        // count encodeUtf8 returns.
                        QByteArray bytes(utf8Room(text.size()), '\0');
                        bytes.truncate(encodeUtf8(text, bytes.data()));
                        QCOMPARE(bytes, text.toUtf8());
                    }
                }
            }
        }
    }

    // The size limit counts the bytes as written: a list that Windows-1252
    // would fit into the limit may not fit in UTF-8, and is not written.
    void sizeLimitCountsUtf8Bytes()
    {
        // Every text is as long as allowed, and each character takes three bytes in UTF-8.
        const QString han(maxTextLength, QChar(0x4E2D)); // three bytes each in UTF-8
        const QString ascii(maxTextLength, QLatin1Char('a'));
        // Enough entries that their UTF-8 texts alone pass the limit: with a limit of 3000 bytes
        // and 100-unit texts, this gives 3000 / 300 + 1 = 11 entries and 3300 bytes of text.
        const int count = int(maxWordFileBytes / (3 * maxTextLength)) + 1;
        QByteArray bytes("untouched");
        QCOMPARE(encodeWordFile(QList<WordEntry>(count, wordEntry(5, han)), allEntries, bytes).code,
                 FailureCode::ListTooLarge);
        // A refused save leaves the output buffer as it was.
        QCOMPARE(bytes, QByteArray("untouched"));
        // The same number of ASCII texts take a third of the bytes and must fit.
        QVERIFY(
            encodeWordFile(QList<WordEntry>(count, wordEntry(5, ascii)), allEntries, bytes).ok());
    }

    void unrepresentableTextIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        // A double quote cannot be written inside a quoted field, and a lone surrogate half has no
        // encoding; either makes the entry unrepresentable.
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("half of a surrogate pair") << QString(QChar(0xD83E)) + QStringLiteral("x");
        QTest::newRow("the other half") << QStringLiteral("x") + QChar(0xDD94);
        QTest::newRow("double quote after a letter beyond Windows-1252")
            << QStringLiteral(u"ж \"hi\"");
    }

    void unrepresentableTextIsRefused()
    {
        QFETCH(QString, text);
        // The bad text goes in the second entry; the third has priority 2, so a filter can pick it
        // alone.
        QList<WordEntry> entries{wordEntry(5, "fine"), wordEntry(5, "ok"), wordEntry(2)};
        entries[1].translation4 = text;
        QByteArray bytes("untouched");
        const WordFileResult result = encodeWordFile(entries, allEntries, bytes);
        QCOMPARE(result.code, FailureCode::Unrepresentable);
        // entryPosition counts from 1, so the second entry reports 2.
        QCOMPARE(result.entryPosition, 2);
        QCOMPARE(bytes, QByteArray("untouched"));

        // An entry the filter leaves out cannot make the save fail.
        QVERIFY(encodeWordFile(entries, 2, bytes).ok());
    }

    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FailureCode>("code");
        QTest::addColumn<int>("count");

        // A good record without its line end, reused to build the rows.
        const QByteArray rec = "5,\"a\",\"b\",\"\",\"\",\"\",\"\",\"p\"";
        QTest::newRow("empty file") << QByteArray() << FailureCode::None << 0;
        // The final record may end at the end of the file without a line end.
        QTest::newRow("last record without line end")
            << rec + "\r\n" + rec << FailureCode::None << 2;
        // A lone LF or a lone CR is accepted as a line end.
        QTest::newRow("lone LF line ends") << rec + "\n" + rec + "\n" << FailureCode::None << 2;
        QTest::newRow("lone CR line ends") << rec + "\r" + rec + "\r" << FailureCode::None << 2;
        // An extra line end, that is an empty line, is damage rather than something skipped.
        QTest::newRow("surplus CR LF") << rec + "\r\n\r\n" << FailureCode::DamagedFile << 0;
        QTest::newRow("only a line end") << QByteArray("\r\n") << FailureCode::DamagedFile << 0;
        QTest::newRow("fewer than eight fields")
            << QByteArray("5,\"a\",\"b\"\r\n") << FailureCode::DamagedFile << 0;
        QTest::newRow("more than eight fields") << rec + ",\"x\"\r\n"
                                                << FailureCode::DamagedFile << 0;
        QTest::newRow("unquoted text")
            << QByteArray("5,a,\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << FailureCode::DamagedFile << 0;
        // Nothing may stand between a closing quote and the next comma, not even a space.
        QTest::newRow("blank after a field")
            << QByteArray("5,\"a\" ,\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << FailureCode::DamagedFile
            << 0;
        QTest::newRow("quote never closed")
            << QByteArray("5,\"a\",\"\",\"\",\"\",\"\",\"\",\"open\r\n") << FailureCode::DamagedFile
            << 0;
        QTest::newRow("empty priority") << QByteArray(",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")
                                        << FailureCode::DamagedFile << 0;
        QTest::newRow("non-numeric priority")
            << QByteArray("x,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << FailureCode::DamagedFile
            << 0;
        // 32768 is one past the 16-bit maximum, while -32768, the minimum, is accepted.
        QTest::newRow("priority beyond 16 bits")
            << QByteArray("32768,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n")
            << FailureCode::DamagedFile << 0;
        QTest::newRow("lowest 16-bit priority")
            << QByteArray("-32768,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << FailureCode::None
            << 1;
        // Damage anywhere discards the whole file, good records before it included, so the count
        // is 0.
        QTest::newRow("damage after good records")
            << rec + "\r\n" + rec + "\r\n5,\"cut" << FailureCode::DamagedFile << 0;
    }

    void readerRules()
    {
        QFETCH(QByteArray, bytes);
        // The list starts with a stale entry, so a count of 0 shows the reader replaces the list
        // rather than appending to it.
        QList<WordEntry> entries{wordEntry(9, "stale")};
        const WordFileResult result = decodeWordFile(bytes, entries);
        QTEST(result.code, "code");
        QTEST(int(entries.size()), "count");
    }

    // Reads every prefix of a fixture file and requires each one to yield only whole records or to
    // fail as damaged.
    void everyPrefixReadsWholeRecordsOrFails()
    {
        REQUIRE_TEST_DATA();
        const QByteArray file = readBytes(testDataPath("three.dat"));
        QList<WordEntry> all;
        QVERIFY(decodeWordFile(file, all).ok());
        QCOMPARE(all.size(), 3);

        // Offsets at which a record (with its CR LF, or missing only its line end) is complete.
        QList<qsizetype> recordEnds;
        // The ends are computed by re-encoding each record, which requires three.dat to hold
        // exactly the bytes encoded writes for its entries.
        qsizetype offset = 0;
        for (const WordEntry& e : all) {
            offset += encoded({e}).size();
            recordEnds.append(offset);
        }
        for (qsizetype length = 0; length <= file.size(); ++length) {
            QList<WordEntry> entries;
            const WordFileResult result = decodeWordFile(file.left(length), entries);
            int complete = 0;
            // complete counts the records whose whole bytes, CR LF included, fit into the prefix.
            while (complete < recordEnds.size() && recordEnds[complete] <= length)
                ++complete;
            // A prefix two bytes short of a record end has lost its CR LF, and one byte short has
            // lost only the LF, leaving a lone CR, which is a valid line end; either way the
            // record reads.
            const bool onlyLineEndMissing =
                complete < recordEnds.size() &&
                (length == recordEnds[complete] - 2 || length == recordEnds[complete] - 1);
            if (onlyLineEndMissing) {
                QVERIFY2(result.ok(), qPrintable(QString::number(length)));
                QCOMPARE(entries, all.first(complete + 1));
            } else if (result.ok()) {
                // Any other successful prefix must be empty or end exactly at a record end.
                QVERIFY2(length == 0 || recordEnds.contains(length),
                         qPrintable(QString::number(length)));
                QCOMPARE(entries, all.first(complete));
            } else {
                // Every remaining prefix ends inside a record and must fail as damaged with an
                // empty list.
                QCOMPARE(result.code, FailureCode::DamagedFile);
                QVERIFY(entries.isEmpty());
            }
        }
    }

    // Rows name a path under the test data folder, the code expected from reading it, and the
    // entries left after the read.
    void filesOnDisk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FailureCode>("code");
        QTest::addColumn<int>("count");
        QTest::newRow("three records") << "three.dat" << FailureCode::None << 3;
        QTest::newRow("three records and an extra CR LF")
            << "three-extra-line-end.dat" << FailureCode::DamagedFile << 0;
        QTest::newRow("0 bytes") << "empty.dat" << FailureCode::None << 0;
        QTest::newRow("missing file") << "no-such-file.dat" << FailureCode::PathNotFound << 0;
        QTest::newRow("missing folder") << "no-such-folder/x.dat" << FailureCode::PathNotFound << 0;
        // A folder exists but is not a readable word file, so it gives CannotOpen rather than
        // PathNotFound.
        QTest::newRow("a folder") << "." << FailureCode::CannotOpen << 0;
    }

    void filesOnDisk()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QString, name);
        // Starts with one entry so the counts show failed reads leave the list empty.
        QList<WordEntry> entries{wordEntry(1)};
        const WordFileResult result = readWordFile(testDataPath(name), entries);
        QTEST(result.code, "code");
        QTEST(int(entries.size()), "count");
    }

    // Only a regular file is read, and only one a word file can sensibly be:
    // nothing the user picks may hang the window or exhaust the memory.
    void unreadableKindsAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FailureCode>("code");
        // Opening a pipe with no writer can block, so it must be refused as not a file before any
        // read.
        QTest::newRow("pipe without a writer") << "pipe" << FailureCode::NotAFile;
        // /dev/zero never ends; it is used by its path directly.
        QTest::newRow("endless device") << "/dev/zero" << FailureCode::NotAFile;
        // A sparse file has the size without the disk use, so the size check must refuse it
        // without reading it.
        QTest::newRow("2 GB sparse file") << "sparse 2G" << FailureCode::FileTooLarge;
        QTest::newRow("one byte past the limit") << "sparse limit+1" << FailureCode::FileTooLarge;
        // A symbolic link to a regular word file is followed and read normally.
        QTest::newRow("link to a word file") << "link" << FailureCode::None;
    }

    void unreadableKindsAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = kind;
        if (kind == "pipe") {
            path = dir.filePath("pipe.dat");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind.startsWith("sparse")) {
            path = dir.filePath("huge.dat");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 2LL << 30 is 2147483648 bytes; the other size is exactly one byte over
            // maxWordFileBytes, the boundary case.
            QVERIFY(file.resize(kind.endsWith("2G") ? 2LL << 30 : maxWordFileBytes + 1));
        } else if (kind == "link") {
            path = dir.filePath("link.dat");
            // Only this kind needs the fixture, so the other kinds run even without test data.
            REQUIRE_TEST_DATA();
            QVERIFY(QFile::link(testDataPath("three.dat"), path));
        }
        QList<WordEntry> entries{wordEntry(1)};
        QTEST(readWordFile(path, entries).code, "code");
        // Only the link yields the three fixture entries; every refusal empties the list.
        QCOMPARE(entries.size(), kind == "link" ? 3 : 0);
    }

    void fileFixtureContent()
    {
        REQUIRE_TEST_DATA();
        QList<WordEntry> entries;
        QVERIFY(readWordFile(testDataPath("three.dat"), entries).ok());
        // entryAt counts from 1, like entryPosition.
        QCOMPARE(entryAt(entries, 1).translation2, QStringLiteral("home"));
        QCOMPARE(entryAt(entries, 2).phrases, QStringLiteral("el perro, la perra\r\ntwo lines"));
        QCOMPARE(entryAt(entries, 3).foreign, QString::fromUtf8("\u00e9t\u00e9"));
    }

    // File names are bytes: a name that is not UTF-8 (Latin-1 from an old
    // archive) is written and read under its own bytes, not under a name
    // made up from a lossy reading of it.
    void fileNamesKeepTheirBytes_data()
    {
        // Each name's bytes are paired with its display form, where each byte that cannot start or
        // continue valid UTF-8 shows as one replacement character.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("UTF-8") << QByteArray("espa\xc3\xb1ol.dat")
                               << QString::fromUtf8("español.dat");
        QTest::newRow("Latin-1") << QByteArray("espa\xf1ol.dat") << "espa" + bad + "ol.dat";
        QTest::newRow("overlong") << QByteArray("a\xc0\xaf"
                                                "b")
                                  << "a" + bad + bad + "b";
        // ED B2 80 would encode a surrogate, so all three bytes show as replacements.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << bad + bad + bad;
        QTest::newRow("cut-off sequence") << QByteArray("ab\xe2\x82") << "ab" + bad + bad;
        // The complete four-byte character shows as itself, and only the stray byte after it is
        // replaced.
        QTest::newRow("4-byte character, then a stray byte")
            << QByteArray("\xf0\x9f\x92\x80\x80") << QString::fromUtf8("\xf0\x9f\x92\x80") + bad;
    }

    void fileNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        // The held QString must give back the exact bytes through fileNameBytes, while
        // displayedFileName shows the lossy form.
        const QString held = fileNameFromBytes(name);
        QCOMPARE(fileNameBytes(held), name);
        QTEST(displayedFileName(held), "shown");

        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        // The full path is built from raw bytes first, so the folder part keeps its bytes too.
        const QString path = fileNameFromBytes(folder + '/' + name);
        const QList<WordEntry> written{wordEntry(3, QStringLiteral("casa"))};
        QVERIFY(writeWordFile(written, path).ok());
        // A second write must replace the same file, which namesIn then confirms by finding just
        // one name.
        QVERIFY(writeWordFile(written, path).ok()); // over itself, not beside it
        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back, written);
        // The folder holds that one name, which Qt itself cannot list or remove.
        QCOMPARE(namesIn(folder), QList<QByteArray>{name});
        // Removing the file by its bytes leaves the folder empty when QTemporaryDir deletes it.
        QCOMPARE(::unlink((folder + '/' + name).constData()), 0);
    }

    // Two names of one file are told apart from two files, whatever the
    // names look like; a name of no file is the same as nothing.
    void sameFileThroughAnyName_data()
    {
        // Each row names a second path in the same folder and whether it reaches the same file as
        // words.dat.
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("the name itself") << QByteArray("words.dat") << true;
        QTest::newRow("a hard link") << QByteArray("hard.dat") << true;
        QTest::newRow("a symbolic link") << QByteArray("soft.dat") << true;
        // The sub folder is created below so that this path, with its .. and doubled slash,
        // resolves to words.dat.
        QTest::newRow("another spelling of the path") << QByteArray("sub/.././/words.dat") << true;
        QTest::newRow("a Latin-1 name linked to it") << QByteArray("espa\xf1ol.dat") << true;
        // copy.dat has identical contents but is a separate file, so sameFile must compare file
        // identity rather than bytes.
        QTest::newRow("another file, the same bytes") << QByteArray("copy.dat") << false;
        QTest::newRow("a missing file") << QByteArray("missing.dat") << false;
        QTest::newRow("no name") << QByteArray() << false;
    }

    void sameFileThroughAnyName()
    {
        QFETCH(QByteArray, second);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        const QByteArray words = folder + "words.dat";
        // The contents only need to exist; they are never read as a word list.
        QVERIFY(writeBytes(QString::fromUtf8(words), "5,\"casa\"\r\n"));
        QVERIFY(writeBytes(QString::fromUtf8(folder + "copy.dat"), "5,\"casa\"\r\n"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QCOMPARE(::link(words.constData(), (folder + "hard.dat").constData()), 0);
        QCOMPARE(::link(words.constData(), (folder + "espa\xf1ol.dat").constData()), 0);
        // The link target is relative, so it resolves against the link's own folder.
        QCOMPARE(::symlink("words.dat", (folder + "soft.dat").constData()), 0);

        // An empty second name becomes an empty QString, not the folder path that appending
        // nothing would give.
        const QString other = second.isEmpty() ? QString() : fileNameFromBytes(folder + second);
        QTEST(sameFile(fileNameFromBytes(words), other), "same");
        // Both argument orders are checked, so the result must not depend on which name comes
        // first.
        QTEST(sameFile(other, fileNameFromBytes(words)), "same");
    }

    // Neither name reaches a file: nothing is the same.
    void missingFilesAreNeverTheSame()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.dat"));
        // A missing path is not the same file even as itself, and two empty names are not either.
        QVERIFY(!sameFile(missing, missing));
        QVERIFY(!sameFile(QString(), QString()));
    }

    void wordLimit()
    {
        const QByteArray record = "5,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        QList<WordEntry> entries;
        // Exactly maxWords records are accepted.
        QVERIFY(decodeWordFile(record.repeated(maxWords), entries).ok());
        QCOMPARE(entries.size(), maxWords);
        // One record more is refused, and the list left over from the previous read is emptied.
        QCOMPARE(decodeWordFile(record.repeated(maxWords + 1), entries).code,
                 FailureCode::TooManyWords);
        QVERIFY(entries.isEmpty());
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object; the moc include that
// follows is needed because the Q_OBJECT class is defined in this file.
QTEST_APPLESS_MAIN(TestWordFile)
#include "tst_wordfile.moc"
