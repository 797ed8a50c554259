#include "Utf8Text.h"

#include "Utf8Blocks.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// The length of the run of ASCII bytes at the start of `data`, read eight
// at a time: most of a word file is ASCII whatever its script.
qsizetype asciiRun(const unsigned char* data, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & highBits)
            break;
    }
    while (i < size && data[i] < 0x80)
        ++i;
    return i;
}

// The sequence of more than one byte that starts at `data` (`size` bytes
// left): its length and code point, or length 0 when it is not strict UTF-8.
// The bounds of the second byte come from the lead byte: they rule out
// overlong forms, surrogate halves and code points past U+10FFFF.
struct Sequence {
    int length = 0;
    char32_t code = 0;
};
Sequence sequenceAt(const unsigned char* data, qsizetype size)
{
    const unsigned char lead = data[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {};
    }
    if (size < length || data[1] < low || data[1] > high)
        return {};
    code = (code << 6) | (data[1] & 0x3F);
    for (int k = 2; k < length; ++k) {
        if (!isContinuation(data[k]))
            return {};
        code = (code << 6) | (data[k] & 0x3F);
    }
    return {length, code};
}

} // namespace

bool isStrictUtf8(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        i += asciiRun(data + i, size - i);
        if (i >= size)
            break;
        const Sequence sequence = sequenceAt(data + i, size - i);
        if (sequence.length == 0)
            return false;
        i += sequence.length;
    }
    return true;
}

namespace {

// The byte that stops no text: UTF-8 never holds it.
constexpr unsigned char noStop = 0xFF;

// Decodes the strict UTF-8 at the start of `data` up to `size` bytes, or to
// the first `stop` byte before them, into `text`: how many bytes it took
// (the stop byte not counted), or -1 for bytes that are not strict UTF-8.
qsizetype decodeUpTo(const unsigned char* data, qsizetype size, unsigned char stop,
                     QString& text)
{
    // UTF-16 never takes more units than UTF-8 takes bytes. A word or a
    // phrase is decoded into a buffer kept from call to call and then copied
    // into a string of its own length: one allocation, none given back. A
    // longer text goes on in a buffer of its own, let go at once. Each
    // buffer has room for more units than it is given bytes to decode: the
    // decoder stores whole blocks, and a last character may reach past them.
    constexpr qsizetype kept = 16 * 1024;
    constexpr qsizetype slack = utf8DecodeSlack + 4;
    thread_local std::array<char16_t, kept + slack> buffer;
    std::vector<char16_t> large;
    char16_t* start = buffer.data();
    qsizetype room = kept;
    char16_t* out = start;
    qsizetype i = 0;
    while (i < size) {
        // A last character of a stretch may reach a few units past it.
        if (out - start >= room) {
            // A text longer than the buffer: twice the room, up to what the
            // bytes left can take.
            const qsizetype used = out - start;
            room = std::min(2 * room, used + (size - i));
            std::vector<char16_t> larger(size_t(room + slack));
            std::copy(start, out, larger.data());
            large = std::move(larger);
            start = large.data();
            out = start + used;
        }
        const qsizetype end = i + std::min(size - i, room - (out - start));
        i += decodeShortRuns(data + i, end - i, size - end, stop, out);
        // Up to sixteen bytes one character at a time, then back to the
        // blocks above.
        const qsizetype carefulEnd = std::min(end, i + 16);
        while (i < carefulEnd) {
            const unsigned char byte = data[i];
            if (byte < 0x80) {
                if (byte == stop)
                    break;
                *out++ = byte;
                ++i;
                continue;
            }
            const Sequence sequence = sequenceAt(data + i, size - i);
            if (sequence.length == 0)
                return -1;
            if (sequence.code >= 0x10000) {
                *out++ = char16_t(0xD800 + ((sequence.code - 0x10000) >> 10));
                *out++ = char16_t(0xDC00 + ((sequence.code - 0x10000) & 0x3FF));
            } else {
                *out++ = char16_t(sequence.code);
            }
            i += sequence.length;
        }
        if (stop != noStop && i < size && data[i] == stop)
            break;
    }
    text = QString(reinterpret_cast<const QChar*>(start), out - start);
    return i;
}

} // namespace

bool decodeStrictUtf8(QByteArrayView bytes, QString& text)
{
    QString decoded;
    if (decodeUpTo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), noStop,
                   decoded) < 0)
        return false;
    text = std::move(decoded);
    return true;
}

qsizetype decodeStrictUtf8UpTo(QByteArrayView bytes, char stop, QString& text)
{
    Q_ASSERT(static_cast<unsigned char>(stop) < 0x80);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Most words end within a few blocks: their end is found first and their
    // letters are decoded on the stack, with no buffer to look after. Any
    // other text (a longer one, or one with letters the blocks leave to the
    // careful loop) is decoded from its start by the full decoder, which
    // finds its end as it goes.
    constexpr qsizetype shortText = 128;
    const qsizetype within = std::min(bytes.size(), shortText);
    if (const void* found = std::memchr(data, stop, size_t(within))) {
        const qsizetype length = static_cast<const unsigned char*>(found) - data;
        std::array<char16_t, shortText + utf8DecodeSlack> units;
        char16_t* out = units.data();
        if (decodeShortRuns(data, length, bytes.size() - length, static_cast<unsigned char>(stop),
                            out) == length) {
            text = QString(reinterpret_cast<const QChar*>(units.data()), out - units.data());
            return length;
        }
    }
    QString decoded;
    const qsizetype length = decodeUpTo(data, bytes.size(), static_cast<unsigned char>(stop),
                                        decoded);
    if (length < 0)
        return notStrictUtf8;
    if (length == bytes.size())
        return noStopByte;
    text = std::move(decoded);
    return length;
}

QString utf8Characters(QByteArrayView bytes)
{
    QString text;
    if (decodeStrictUtf8(bytes, text))
        return text;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool holdsNonAscii(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return asciiRun(data, bytes.size()) < bytes.size();
}

qsizetype encodeUtf8(QStringView text, char* out)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    char* const start = out;
    qsizetype i = 0;
    while (i < size) {
        i += encodeShortRuns(units + i, size - i, out);
        // Up to eight characters one at a time, then back to the eight at
        // a time above.
        const qsizetype stop = std::min(size, i + 8);
        while (i < stop) {
            char32_t code = units[i++];
            if (code < 0x80) {
                *out++ = char(code);
                continue;
            }
            if (code < 0x800) {
                *out++ = char(0xC0 | (code >> 6));
                *out++ = char(0x80 | (code & 0x3F));
                continue;
            }
            if (QChar::isHighSurrogate(code) && i < size && QChar::isLowSurrogate(units[i])) {
                code = QChar::surrogateToUcs4(char16_t(code), units[i++]);
            } else if (QChar::isSurrogate(code)) {
                *out++ = '?';
                continue;
            }
            if (code < 0x10000) {
                *out++ = char(0xE0 | (code >> 12));
            } else {
                *out++ = char(0xF0 | (code >> 18));
                *out++ = char(0x80 | ((code >> 12) & 0x3F));
            }
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
    }
    return out - start;
}
