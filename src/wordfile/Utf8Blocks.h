#pragma once

#include <QtGlobal>

// The two-byte letters of Cyrillic, Greek, Armenian, Hebrew, Arabic and
// Latin with accents, and ASCII between them, make up most of a list in
// those scripts. These convert such runs a block at a time where the
// processor can (SSSE3), and stop before anything else; the caller converts
// and checks the rest one character at a time, then comes back.

// Whether `byte` continues a UTF-8 character rather than starting one.
constexpr bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the strict UTF-8 runs at the start of `data` to `out`, which has
// room for sixteen units more than the `size` bytes may take: how many
// bytes they take. The `readable` bytes after `data + size` may be read.
qsizetype decodeShortRuns(const unsigned char* data, qsizetype size, qsizetype readable,
                          char16_t*& out);

// Encodes the runs of characters below U+0800 at the start of `text` to
// `out`, which has room for sixteen bytes more than they take: how many
// units they take (none where the processor lacks the blocks).
qsizetype encodeShortRuns(const char16_t* text, qsizetype size, char*& out);
