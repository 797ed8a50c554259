#include "FuzzTargets.h"

#include "wordfile/CodePage.h"
#include "wordfile/WordFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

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
    uint8_t next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

QString representableText(ByteStream& in)
{
    QByteArray bytes;
    for (int length = in.next() % 40; length > 0; --length) {
        const char b = static_cast<char>(in.next());
        if (b != '"')
            bytes.append(b);
    }
    return CodePage::decode(bytes);
}

} // namespace

void fuzzReader(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<WordEntry> entries;
    const WordFileResult read = decodeWordFile(bytes, entries);
    if (!read.ok()) {
        check(entries.isEmpty(), "a failed read leaves no entries");
        check(read.code == FailureCode::DamagedFile || read.code == FailureCode::TooManyWords,
              "a read fails only as damaged or too large");
        return;
    }
    QByteArray written;
    check(encodeWordFile(entries, allEntries, written).ok(), "what was read can be written");
    QList<WordEntry> again;
    check(decodeWordFile(written, again).ok(), "what was written can be read");
    check(again == entries, "write and read give the same entries");
}

void fuzzRoundTrip(const uint8_t* data, size_t size)
{
    ByteStream in(data, size);
    QList<WordEntry> entries;
    while (!in.atEnd() && entries.size() < 200) {
        WordEntry& e = entries.emplace_back();
        e.priority = static_cast<qint16>(in.next() | (in.next() << 8));
        for (int field = 0; field < WordEntry::textCount; ++field)
            e.text(field) = representableText(in);
    }
    QByteArray written;
    check(encodeWordFile(entries, allEntries, written).ok(), "representable entries can be written");
    QList<WordEntry> back;
    check(decodeWordFile(written, back).ok(), "a written list reads");
    check(back == entries, "a written list reads back identical");
}
