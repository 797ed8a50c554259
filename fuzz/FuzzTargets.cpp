/*
 * Two fuzz checks on the word file code, each ending in check, which names the broken property.
 * fuzzReader takes any bytes: it compares the strict UTF-8 decoder with its own check, with Qt's
 * decoder and with every block width, then reads the bytes as a word file and, if that succeeds,
 * writes and rereads the entries. fuzzRoundTrip builds up to 200 entries from the bytes through
 * ByteStream and representableText, and requires that writing them and reading them back gives the
 * same entries.
 */
#include "FuzzTargets.h"

#include "wordfile/CodePage.h"
#include "wordfile/Utf8Blocks.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints the property to stderr and aborts, so the fuzzer keeps the input as a crash.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken property: %s\n", what);
        std::abort();
    }
}

// Reads the input front to back; runs out as zeros.
class ByteStream {
public:
    ByteStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    // Past the end it returns 0 without advancing, so a fixed count of reads never runs out on a
    // short input. With one byte left, representableText takes it as the length and reads 0 as the
    // parity byte, so it goes to the Windows-1252 branch.
    uint8_t next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A text a word file can hold: Windows-1252 bytes, or (when the first byte
// is odd) code points of every plane, but never a double quote or half of a
// surrogate pair.
QString representableText(ByteStream& in)
{
    // The length runs from 0 to 39, and the second byte's parity picks the branch. A skipped
    // character still uses up its bytes, so the text may come out shorter than this length.
    const int length = in.next() % 40;
    if (in.next() % 2 == 0) {
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            const char b = static_cast<char>(in.next());
            if (b != '"')
                bytes.append(b);
        }
        return CodePage::decode(bytes);
    }
    QString text;
    for (int i = 0; i < length; ++i) {
        // Three bytes give up to 0xFFFFFF, which is reduced into the code point range. For
        // example, bytes 0x00, 0x00, 0x11 give 0x110000, and 0x110000 % 0x110000 is 0.
        const char32_t code = (in.next() | (in.next() << 8) | (in.next() << 16)) % 0x110000;
        if (code == U'"' || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        text.append(QString::fromUcs4(&code, 1));
    }
    return text;
}

// An empty list, or one without texts, gives true.
bool allWindows1252(const QList<WordEntry>& entries)
{
    for (const WordEntry& e : entries) {
        for (int field = 0; field < WordEntry::textCount; ++field) {
            if (!CodePage::canEncode(e.text(field)))
                return false;
        }
    }
    return true;
}

} // namespace

void fuzzReader(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The word file's UTF-8 decoder agrees with the check and with Qt's.
    QString text;
    // The decoded text is compared below only when the bytes are strict UTF-8.
    const bool strict = decodeStrictUtf8(bytes, text);
    check(strict == isStrictUtf8(bytes), "the decoder and the check agree on UTF-8");
    // (Qt's decoder is told to keep a byte order mark: here it is text.)
    QStringDecoder qtDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                         QStringConverter::Flag::Stateless);
    check(!strict || text == qtDecoder.decode(bytes), "strict UTF-8 decodes as Qt decodes it");
    check(!strict || text.toUtf8() == bytes, "strict UTF-8 encodes back to its bytes");
    // The buffer is sized by utf8Room and then cut down to the count encodeUtf8 returns.
    QByteArray encoded(utf8Room(text.size()), '\0');
    encoded.truncate(encodeUtf8(text, encoded.data()));
    check(encoded == text.toUtf8(), "the word file's UTF-8 encoder writes Qt's bytes");
    // A text up to its quote reads as the bytes before the quote read alone.
    const qsizetype quoteAt = bytes.indexOf('"');
    const QByteArray beforeQuote = quoteAt < 0 ? bytes : bytes.first(quoteAt);
    QString alone;
    const bool aloneStrict = decodeStrictUtf8(beforeQuote, alone);
    QString upToQuote;
    const qsizetype length = decodeStrictUtf8UpTo(bytes, '"', upToQuote);
    // Expected result: notStrictUtf8 when the bytes before the quote are not strict, noStopByte
    // when there is no quote, else the quote's index. For example, the bytes ab"c give 2.
    check(length == (!aloneStrict ? notStrictUtf8 : quoteAt < 0 ? noStopByte : quoteAt),
          "a text ends at its quote, and only strict UTF-8 before it is read");
    check(length < 0 || upToQuote == alone, "a text up to its quote decodes as it does alone");
    // Each width of block the processor runs decodes and encodes alike, and
    // ends a text at its quote alike.
    for (const Utf8Blocks blocks :
         {Utf8Blocks::None, Utf8Blocks::Ssse3, Utf8Blocks::Avx2, Utf8Blocks::Avx512}) {
        // Each width is switched on in turn and compared with the results of the width in use
        // before the loop. The widest width is set again after the loop, so the word file read
        // below runs with it.
        useUtf8Blocks(blocks);
        QString narrower;
        check(decodeStrictUtf8(bytes, narrower) == strict && (!strict || narrower == text),
              "every width of block decodes alike");
        QString narrowerUpToQuote;
        const qsizetype narrowerLength = decodeStrictUtf8UpTo(bytes, '"', narrowerUpToQuote);
        check(narrowerLength == length && (length < 0 || narrowerUpToQuote == upToQuote),
              "every width of block ends a text at its quote alike");
        QByteArray narrowerBytes(utf8Room(text.size()), '\0');
        narrowerBytes.truncate(encodeUtf8(text, narrowerBytes.data()));
        check(narrowerBytes == encoded, "every width of block encodes alike");
    }
    useUtf8Blocks(widestUtf8Blocks());

    QList<WordEntry> entries;
    const WordFileResult read = decodeWordFile(bytes, entries);
    // Only a successful read goes on to the round trip.
    if (!read.ok()) {
        check(entries.isEmpty(), "a failed read leaves no entries");
        check(read.code == FailureCode::DamagedFile || read.code == FailureCode::TooManyWords,
              "a read fails only as damaged or too large");
        return;
    }
    QByteArray written;
    // The entries are written in the encoding they were read in. Only a UTF-8 file is required to
    // stay UTF-8; a Windows-1252 one may come back in UTF-8.
    const WordFileResult write = encodeWordFile(entries, allEntries, written, read.encoding);
    check(write.ok(), "what was read can be written");
    check(read.encoding == TextEncoding::Windows1252 || write.encoding == read.encoding,
          "a UTF-8 file is written back in UTF-8");
    QList<WordEntry> again;
    const WordFileResult reread = decodeWordFile(written, again);
    check(reread.ok(), "what was written can be read");
    check(again == entries, "write and read give the same entries");
    check(reread.encoding == write.encoding || write.encoding == TextEncoding::Windows1252,
          "a UTF-8 file is read as UTF-8");
}

void fuzzRoundTrip(const uint8_t* data, size_t size)
{
    ByteStream in(data, size);
    QList<WordEntry> entries;
    // The 200-entry cap bounds the work per input. An entry started near the end gets empty texts,
    // because the stream yields zeros.
    while (!in.atEnd() && entries.size() < 200) {
        WordEntry& e = entries.emplace_back();
        // Two bytes, low byte first, give any qint16, negative ones included.
        e.priority = static_cast<qint16>(in.next() | (in.next() << 8));
        for (int field = 0; field < WordEntry::textCount; ++field)
            e.text(field) = representableText(in);
    }
    QByteArray written;
    const WordFileResult write = encodeWordFile(entries, allEntries, written);
    check(write.ok(), "representable entries can be written");
    // (UTF-8 may also hold a list whose Windows-1252 bytes would read as UTF-8.)
    check(write.encoding == TextEncoding::Windows1252 || write.encoding == TextEncoding::Utf8,
          "a new file is Windows-1252 or UTF-8 with the mark");
    check(allWindows1252(entries) || write.encoding == TextEncoding::Utf8,
          "a list beyond Windows-1252 is written in UTF-8");
    QList<WordEntry> back;
    check(decodeWordFile(written, back).ok(), "a written list reads");
    check(back == entries, "a written list reads back identical");
}
