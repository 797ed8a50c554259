#pragma once

#include "model/WordEntry.h"

#include <QString>
#include <QStringView>

// Searching the list as a reader expects: case and accents do not count, so
// "apfel" finds "Äpfel" and "ETE" finds "été".

// `text` with every character in the form searches compare: small, without
// its accent.
QString foldForSearch(QStringView text);

// Whether any text of `entry` (the foreign word, the translations, the
// phrases) holds `folded`, a search text made by foldForSearch. Every entry
// holds the empty text.
bool entryMatches(const WordEntry& entry, QStringView folded);
