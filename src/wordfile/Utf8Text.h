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

// Whether `bytes` hold any byte outside ASCII.
bool holdsNonAscii(QByteArrayView bytes);
