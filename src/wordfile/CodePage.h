#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of word files. Every byte has a character, so
// reading never fails; writing fails for characters the code page lacks.
// The tables come from Qt's own converter once and then serve each field
// without a converter call.
namespace CodePage {

QString decode(QByteArrayView bytes);

// Appends the bytes of `text` to `out`; false (and `out` unchanged) when a
// character has no byte in the code page.
bool encode(QStringView text, QByteArray& out);

bool canEncode(QStringView text);

// Index of the first character of `text` that has no byte, or -1.
qsizetype firstUnencodable(QStringView text);

} // namespace CodePage
