#pragma once

#include "ImportResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reading a word list of another program, or the program's own word file,
// recognised by its content rather than its name:
// - XML (looksLikeXml: in UTF-8, UTF-16 or UTF-32, or the 8-bit encoding
//   its declaration names): KVTML (see Kvtml.h);
// - a first record of a word file (looksLikeWordFile): the word file, read
//   exactly as Load reads it, damaged or not;
// - text with "#separator:", "#html:" or "#columns:" lines at the top: a
//   flash-card export; other text: CSV or tab-separated (see DelimitedText.h).
// Bytes that are no text (a zero byte outside UTF-16) are refused.
ImportResult importBytes(QByteArray bytes);

// The bytes start as a word file's first record: a priority in decimal and
// seven quoted texts, comma-separated, then a line end (after the UTF-8
// byte order mark, if there is one); bytes that end
// before the record does count if all they hold fits.
bool looksLikeWordFile(QByteArrayView bytes);

// Reads the whole file at `path` and imports it. As for a word file, only a
// regular file (or a link to one) of at most maxWordFileBytes is read;
// anything else is refused at once, unread. The file is never changed.
ImportResult importFile(const QString& path);
