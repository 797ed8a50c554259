#pragma once

#include <QByteArrayView>

// The byte order mark a UTF-8 word file begins with.
inline constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);

// Whether `bytes` are UTF-8 as the standard allows it: no stray or missing
// continuation byte, no overlong form, no surrogate half, nothing past
// U+10FFFF. Such bytes decode to a text that encodes back to the same bytes.
bool isStrictUtf8(QByteArrayView bytes);

// Whether `bytes` hold any byte outside ASCII.
bool holdsNonAscii(QByteArrayView bytes);
