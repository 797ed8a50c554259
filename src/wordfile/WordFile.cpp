#include "WordFile.h"

#include "CodePage.h"
#include "FileName.h"
#include "FileReading.h"
#include "OsFailure.h"
#include "SafeSave.h"
#include "Utf8Text.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char quote = '"';
constexpr char comma = ',';
constexpr char cr = '\r';
constexpr char lf = '\n';

// Reads records from a byte buffer. Any deviation from the record shape is a
// damaged file; the only liberties taken are those a hand-edited file needs:
// a lone CR or LF ends a record as CR LF does, and the last record may lack
// its line end.
class RecordReader {
public:
    // Decodes the text at the start of the bytes up to its closing quote:
    // how many bytes it takes; `notStrictUtf8` for bytes before any quote
    // that are not text of the encoding, else `noStopByte` when no quote
    // closes it. Either way the file is damaged; the first also sends a
    // file without the mark back to be read in Windows-1252.
    using Decode = qsizetype (*)(QByteArrayView, char, QString&);

    RecordReader(QByteArrayView bytes, Decode decode)
        : m_data(bytes.constData()), m_size(bytes.size()), m_decode(decode)
    {
    }

    bool atEnd() const { return m_pos >= m_size; }
    // A record failed for a text that is not text of the encoding.
    bool badText() const { return m_badText; }

    bool readRecord(WordEntry& entry)
    {
        if (!readPriority(entry.priority))
            return false;
        for (int field = 0; field < WordEntry::textCount; ++field) {
            if (!readQuotedText(entry.text(field)))
                return false;
            const bool last = field == WordEntry::textCount - 1;
            if (last ? !readLineEnd() : !readByte(comma))
                return false;
        }
        return true;
    }

private:
    bool readByte(char expected)
    {
        if (m_pos >= m_size || m_data[m_pos] != expected)
            return false;
        ++m_pos;
        return true;
    }

    bool readPriority(qint16& priority)
    {
        const bool negative = readByte('-');
        int value = 0;
        int digits = 0;
        while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
            value = value * 10 + (m_data[m_pos] - '0');
            if (value > 32768)
                return false;
            ++digits;
            ++m_pos;
        }
        if (digits == 0 || !readByte(comma))
            return false;
        if (negative)
            value = -value;
        if (value < -32768 || value > 32767)
            return false;
        priority = static_cast<qint16>(value);
        return true;
    }

    bool readQuotedText(QString& text)
    {
        if (!readByte(quote))
            return false;
        const qsizetype length =
            m_decode(QByteArrayView(m_data + m_pos, m_size - m_pos), quote, text);
        if (length < 0) {
            m_badText = length == notStrictUtf8;
            return false;
        }
        m_pos += length + 1;
        return true;
    }

    bool readLineEnd()
    {
        if (m_pos >= m_size)
            return true; // the last record may stop without a line end
        if (readByte(cr)) {
            readByte(lf);
            return true;
        }
        return readByte(lf);
    }

    const char* m_data;
    qsizetype m_size;
    Decode m_decode;
    qsizetype m_pos = 0;
    bool m_badText = false;
};

qsizetype decodeWindows1252UpTo(QByteArrayView bytes, char stop, QString& text)
{
    const void* end = memchr(bytes.data(), stop, static_cast<size_t>(bytes.size()));
    if (!end)
        return noStopByte;
    const qsizetype length = static_cast<const char*>(end) - bytes.data();
    text = CodePage::decode(bytes.first(length));
    return length;
}

// The records of `bytes` in one encoding. Fails with DamagedFile, and with
// `badText` set when it was for a text that is not of the encoding.
WordFileResult decodeRecords(QByteArrayView bytes, TextEncoding encoding, QList<WordEntry>& entries,
                             bool& badText)
{
    QList<WordEntry> read;
    // Records are at least 24 bytes; reserving from that keeps the list
    // from growing in steps on large files.
    read.reserve(std::min<qsizetype>(bytes.size() / 24 + 1, maxWords));
    const bool windows1252 = encoding == TextEncoding::Windows1252;
    RecordReader reader(bytes, windows1252 ? &decodeWindows1252UpTo : &decodeStrictUtf8UpTo);
    while (!reader.atEnd()) {
        if (read.size() == maxWords)
            return {FailureCode::TooManyWords};
        WordEntry& entry = read.emplace_back();
        if (!reader.readRecord(entry)) {
            badText = reader.badText();
            return {FailureCode::DamagedFile};
        }
    }
    entries = std::move(read);
    WordFileResult result;
    result.encoding = encoding;
    return result;
}

// Writes texts in one encoding. Windows-1252 fails on a character it has no
// byte for; UTF-8 holds every character.
class TextWriter {
public:
    explicit TextWriter(TextEncoding encoding) : m_utf8(encoding != TextEncoding::Windows1252) {}

    bool append(QStringView text, QByteArray& out)
    {
        if (!m_utf8)
            return CodePage::encode(text, out);
        const qsizetype start = out.size();
        const qsizetype room = start + utf8Room(text.size());
        // The buffer grows by half again when it must, not to the room of
        // each text.
        if (room > out.capacity())
            out.reserve(std::max(room, out.capacity() + out.capacity() / 2));
        out.resize(room);
        out.resize(start + encodeUtf8(text, out.data() + start));
        return true;
    }

private:
    bool m_utf8;
};

// Appends the record. Fails, naming the field, when a text holds what no
// word file stores, or a character the writer has no bytes for (then
// `failure.character` is empty).
bool appendRecord(QByteArray& out, const WordEntry& entry, TextWriter& writer,
                  WordFileResult& failure)
{
    out.append(QByteArray::number(entry.priority));
    for (int field = 0; field < WordEntry::textCount; ++field) {
        const QString& text = entry.text(field);
        out.append(comma);
        out.append(quote);
        if (const UnstorableCharacter at = firstUnstorable(text); at.index >= 0) {
            failure.code = FailureCode::Unrepresentable;
            failure.field = field;
            failure.character = text.mid(at.index, at.length);
            return false;
        }
        if (!writer.append(text, out)) {
            failure.code = FailureCode::Unrepresentable;
            failure.field = field;
            return false;
        }
        out.append(quote);
    }
    out.append("\r\n", 2);
    return true;
}

qsizetype estimatedSize(std::span<const WordEntry> entries, TextEncoding encoding)
{
    // A UTF-16 unit takes one byte in Windows-1252, and most take two in
    // UTF-8 for the scripts of a non-Latin list (Cyrillic, Greek, Arabic).
    const qsizetype perUnit = encoding == TextEncoding::Windows1252 ? 1 : 2;
    qsizetype size = 24;
    for (const WordEntry& entry : entries) {
        size += 24;
        for (int field = 0; field < WordEntry::textCount; ++field)
            size += entry.text(field).size() * perUnit;
    }
    return size;
}

WordFileResult encodeEntries(std::span<const WordEntry> entries, int filter, QByteArray& bytes,
                             TextEncoding encoding)
{
    QByteArray out;
    out.reserve(std::min<qsizetype>(estimatedSize(entries, encoding), maxWordFileBytes + 1));
    if (encoding == TextEncoding::Utf8)
        out.append(utf8Mark);
    TextWriter writer(encoding);
    int position = 0;
    for (const WordEntry& entry : entries) {
        ++position;
        if (filter != allEntries && entry.priority != filter)
            continue;
        WordFileResult failure;
        if (!appendRecord(out, entry, writer, failure)) {
            failure.entryPosition = position;
            return failure;
        }
        // What Load would refuse is not written at all.
        if (out.size() > maxWordFileBytes)
            return {FailureCode::ListTooLarge};
    }
    bytes = std::move(out);
    WordFileResult written;
    written.encoding = encoding;
    return written;
}

} // namespace

UnstorableCharacter firstUnstorable(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(quote))
            return {i, 1};
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
            ++i; // a whole pair: one character beyond the first plane
        else
            return {i, 1};
    }
    return {};
}

WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes,
                              TextEncoding encoding)
{
    const std::span all(entries.constData(), entries.size());
    WordFileResult result = encodeEntries(all, filter, bytes, encoding);
    // Windows-1252 lacks a character of the list, or its bytes would read
    // back as UTF-8 (each letter beyond ASCII paired with one that reads as
    // a continuation, as "Ì€" is): the list is written in UTF-8 instead,
    // after the mark that tells the file apart, and reads back as it is.
    const bool lacking = result.code == FailureCode::Unrepresentable && result.character.isEmpty();
    const bool ambiguous = result.ok() && result.encoding == TextEncoding::Windows1252 &&
                           holdsNonAscii(bytes) && isStrictUtf8(bytes);
    if (lacking || ambiguous)
        result = encodeEntries(all, filter, bytes, TextEncoding::Utf8);
    return result;
}

WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries)
{
    entries.clear();
    bool badText = false;
    if (bytes.startsWith(utf8Mark))
        return decodeRecords(QByteArrayView(bytes).sliced(utf8Mark.size()), TextEncoding::Utf8,
                             entries, badText);
    // Without the mark, UTF-8 is tried first where there is more than ASCII:
    // a text that is no UTF-8 (in a Windows-1252 file, mostly the first
    // accented letter) sends the read back to the start in Windows-1252.
    if (holdsNonAscii(bytes)) {
        const WordFileResult utf8 =
            decodeRecords(bytes, TextEncoding::Utf8WithoutMark, entries, badText);
        if (!badText)
            return utf8;
    }
    return decodeRecords(bytes, TextEncoding::Windows1252, entries, badText);
}

WordFileResult writeWordFile(const QList<WordEntry>& entries, const QString& path, int filter,
                             const SaveCalls& calls, TextEncoding encoding)
{
    QByteArray bytes;
    const WordFileResult encoded = encodeWordFile(entries, filter, bytes, encoding);
    if (!encoded.ok())
        return encoded;
    const SaveOutcome saved = saveFileSafely(path, bytes, calls);
    WordFileResult result{saved.code};
    result.folderUnsynced = saved.ok() && saved.folderUnsynced;
    result.encoding = encoded.encoding;
    return result;
}

WordFileResult readWordFile(const QString& path, QList<WordEntry>& entries)
{
    entries.clear();
    const FileContents file = readFileBytes(path);
    if (!file.ok())
        return {file.code};
    return decodeWordFile(file.bytes, entries);
}
