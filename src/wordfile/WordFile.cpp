#include "WordFile.h"

#include "CodePage.h"
#include "FileReading.h"
#include "FileName.h"
#include "OsFailure.h"
#include "SafeSave.h"

#include <QFile>
#include <QScopeGuard>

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
    explicit RecordReader(const QByteArray& bytes) : m_data(bytes.constData()), m_size(bytes.size())
    {
    }

    bool atEnd() const { return m_pos >= m_size; }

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
        const char* start = m_data + m_pos;
        const void* end = memchr(start, quote, static_cast<size_t>(m_size - m_pos));
        if (!end)
            return false;
        const qsizetype length = static_cast<const char*>(end) - start;
        text = CodePage::decode(QByteArrayView(start, length));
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
    qsizetype m_pos = 0;
};

// Appends the record, or names the field that cannot be stored.
bool appendRecord(QByteArray& out, const WordEntry& entry, WordFileResult& failure)
{
    out.append(QByteArray::number(entry.priority));
    for (int field = 0; field < WordEntry::textCount; ++field) {
        const QString& text = entry.text(field);
        out.append(comma);
        out.append(quote);
        if (text.contains(QLatin1Char(quote)) || !CodePage::encode(text, out)) {
            failure.code = FailureCode::Unrepresentable;
            failure.field = field;
            const UnstorableCharacter at = firstUnstorable(text);
            failure.character = text.mid(at.index, at.length);
            return false;
        }
        out.append(quote);
    }
    out.append("\r\n", 2);
    return true;
}

qsizetype estimatedSize(std::span<const WordEntry> entries)
{
    qsizetype size = 0;
    for (const WordEntry& entry : entries) {
        size += 24;
        for (int field = 0; field < WordEntry::textCount; ++field)
            size += entry.text(field).size();
    }
    return size;
}

WordFileResult encodeEntries(std::span<const WordEntry> entries, int filter, QByteArray& bytes)
{
    QByteArray out;
    out.reserve(estimatedSize(entries));
    int position = 0;
    for (const WordEntry& entry : entries) {
        ++position;
        if (filter != allEntries && entry.priority != filter)
            continue;
        WordFileResult failure;
        if (!appendRecord(out, entry, failure)) {
            failure.entryPosition = position;
            return failure;
        }
        // What Load would refuse is not written at all.
        if (out.size() > maxWordFileBytes)
            return {FailureCode::ListTooLarge};
    }
    bytes = std::move(out);
    return {};
}

} // namespace

UnstorableCharacter firstUnstorable(QStringView text)
{
    qsizetype at = text.indexOf(QLatin1Char(quote));
    const qsizetype unencodable = CodePage::firstUnencodable(text);
    if (unencodable >= 0 && (at < 0 || unencodable < at))
        at = unencodable;
    if (at < 0)
        return {};
    const bool pair =
        text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return {at, pair ? 2 : 1};
}

WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes)
{
    return encodeEntries(std::span(entries.constData(), entries.size()), filter, bytes);
}

WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries)
{
    entries.clear();
    QList<WordEntry> read;
    // Records are at least 24 bytes; reserving from that keeps the list
    // from growing in steps on large files.
    read.reserve(std::min<qsizetype>(bytes.size() / 24 + 1, maxWords));
    RecordReader reader(bytes);
    while (!reader.atEnd()) {
        if (read.size() == maxWords)
            return {FailureCode::TooManyWords};
        WordEntry& entry = read.emplace_back();
        if (!reader.readRecord(entry))
            return {FailureCode::DamagedFile};
    }
    entries = std::move(read);
    return {};
}

WordFileResult writeWordFile(const QList<WordEntry>& entries, const QString& path, int filter,
                             const SaveCalls& calls)
{
    QByteArray bytes;
    if (const WordFileResult encoded = encodeWordFile(entries, filter, bytes); !encoded.ok())
        return encoded;
    const SaveOutcome saved = saveFileSafely(path, bytes, calls);
    WordFileResult result{saved.code};
    result.folderUnsynced = saved.ok() && saved.folderUnsynced;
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
