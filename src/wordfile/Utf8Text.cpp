#include "Utf8Text.h"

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

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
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

bool decodeStrictUtf8(QByteArrayView bytes, QString& text)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    // UTF-16 never takes more units than UTF-8 takes bytes. A word or a
    // phrase is decoded into a buffer kept from call to call and then copied
    // into a string of its own length: one allocation, none given back. A
    // longer text gets a buffer of its own, let go at once.
    constexpr qsizetype kept = 16 * 1024;
    thread_local std::array<char16_t, kept> buffer;
    std::vector<char16_t> large;
    if (size > kept)
        large.resize(size_t(size));
    char16_t* const start = size > kept ? large.data() : buffer.data();
    char16_t* out = start;
    qsizetype i = 0;
    while (i < size) {
        // ASCII and characters of two bytes (the letters of Cyrillic, Greek,
        // Arabic, Hebrew and the Latin letters with accents) in one loop: a
        // word and the blank after it take no turn through the checks below.
        while (i + 1 < size) {
            const unsigned char lead = data[i];
            if (lead < 0x80) {
                *out++ = lead;
                ++i;
                continue;
            }
            const unsigned char next = data[i + 1];
            if (lead < 0xC2 || lead > 0xDF || !isContinuation(next))
                break;
            *out++ = char16_t(((lead & 0x1F) << 6) | (next & 0x3F));
            i += 2;
        }
        if (i >= size)
            break;
        const unsigned char byte = data[i];
        if (byte < 0x80) {
            *out++ = byte;
            ++i;
            continue;
        }
        const Sequence sequence = sequenceAt(data + i, size - i);
        if (sequence.length == 0)
            return false;
        if (sequence.code >= 0x10000) {
            *out++ = char16_t(0xD800 + ((sequence.code - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((sequence.code - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(sequence.code);
        }
        i += sequence.length;
    }
    text = QString(reinterpret_cast<const QChar*>(start), out - start);
    return true;
}

bool holdsNonAscii(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return asciiRun(data, bytes.size()) < bytes.size();
}
