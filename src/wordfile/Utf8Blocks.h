#pragma once

#include <QtGlobal>

// The two-byte letters of Cyrillic, Greek, Armenian, Hebrew, Arabic and
// Latin with accents, and ASCII between them, make up most of a list in
// those scripts. These convert such runs a block at a time where the
// processor can (SSSE3; AVX2 for twice the bytes; AVX-512 to pack the
// letters without a table), and stop before anything else; the caller
// converts and checks the rest one character at a time, then comes back.

// Whether `byte` continues a UTF-8 character rather than starting one.
constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Units the decoder may store past the text it decodes: it stores whole
// blocks.
inline constexpr qsizetype utf8DecodeSlack = 32;

// Decodes the strict UTF-8 runs at the start of `data` to `out`, which has
// room for `utf8DecodeSlack` units more than the `size` bytes may take: how
// many bytes they take. They end at the first `stop` byte (an ASCII byte, or
// 0xFF, which UTF-8 never holds, for none), or before. The `readable` bytes
// after `data + size` may be read.
qsizetype decodeShortRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          unsigned char stop, char16_t*& out);

// Encodes the runs of characters below U+0800 at the start of `text` to
// `out`, which has room for sixteen bytes more than they take: how many
// units they take (none where the processor lacks the blocks).
qsizetype encodeShortRuns(const char16_t* text, qsizetype size, char*& out);

// The block widths, narrowest first. Every processor runs `None` (one
// character at a time); the others where it has the instructions.
enum class Utf8Blocks { None, Ssse3, Avx2, Avx512 };

// The widest blocks this processor runs, which are used unless told
// otherwise.
Utf8Blocks widestUtf8Blocks();

// Converts with `blocks` from now on, so that tests can take each width
// this processor runs; at most the widest is used.
void useUtf8Blocks(Utf8Blocks blocks);
