#pragma once

#include <QByteArrayView>
#include <QString>

// The byte order mark a UTF-8 word file begins with.
inline constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);

// UTF-8 as the standard allows it: no stray or missing continuation byte, no
// overlong form, no surrogate half, nothing past U+10FFFF. Such bytes decode
// to a text that encodes back to the same bytes.

// Whether `bytes` are strict UTF-8.
bool isStrictUtf8(QByteArrayView bytes);

// The text of strict UTF-8 `bytes`, in one pass that checks and decodes;
// false (and `text` unchanged) for bytes that are not strict UTF-8.
bool decodeStrictUtf8(QByteArrayView bytes, QString& text);

// Decodes the strict UTF-8 text at the start of `bytes` up to the first
// `stop` byte (an ASCII byte, such as the quote that closes a text): how
// many bytes the text takes. A long text is searched for the stop byte as
// it is decoded, in one pass. Fails with `notStrictUtf8` at the first
// bytes that are not strict UTF-8 before any `stop` byte (so also when no
// stop byte comes after them), with `noStopByte` when all of `bytes` are
// strict UTF-8 without one, and leaves `text` unchanged then.
inline constexpr qsizetype noStopByte = -1;
inline constexpr qsizetype notStrictUtf8 = -2;
qsizetype decodeStrictUtf8UpTo(QByteArrayView bytes, char stop, QString& text);

// `bytes` read as UTF-8 the way Qt reads it (a sequence that is not UTF-8
// as U+FFFD), except that a U+FEFF at the start stays: Qt's own
// QString::fromUtf8 takes it for a byte order mark and drops it, which is
// right only at the start of a file.
QString utf8Characters(QByteArrayView bytes);

// Whether `bytes` hold any byte outside ASCII.
bool holdsNonAscii(QByteArrayView bytes);

// Room `encodeUtf8` needs for a text of `units` UTF-16 units: three bytes a
// unit, and a block's worth more, as it stores whole blocks.
constexpr qsizetype utf8Room(qsizetype units)
{
    return 3 * units + 16;
}

// Writes `text` as UTF-8 to `out`, which has `utf8Room(text.size())` bytes:
// how many it wrote. A surrogate half (which no list holds) is written as a
// question mark, as Qt writes it.
qsizetype encodeUtf8(QStringView text, char* out);
