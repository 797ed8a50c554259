#pragma once

#include "ImportResult.h"

#include <QByteArray>
#include <QList>

// Comma- or semicolon-separated values as spreadsheets write them (RFC 4180
// quoting: a quoted field may hold separators, line breaks and doubled
// quotes), tab-separated text, and the plain-text exports of flash-card
// programs, whose first lines may say how to read the rest:
//   #separator:tab      (comma, semicolon, tab, space, pipe, colon, or the character)
//   #html:true          the fields are HTML: they are turned into plain text
//   #columns:Front<TAB>Back<TAB>Tags   the names of the columns
//   #tags column:3      (also guid, notetype, deck): a column that holds no words
//
// Columns, in order: the foreign word, then the translations. A first row
// whose every cell is a known column name ("Foreign word", "Translation 2",
// "Front", "Back", "Phrases", "Notes", "Priority", "Tags", ...) names the
// columns instead of holding words: "Phrases", "Notes", "Comment" or
// "Example" columns go to the phrases, a "Priority" column gives the
// priority, "Tags", "Guid", "Notetype" and "Deck" columns are left out.
// Without a separator line the separator is the one of tab, semicolon and
// comma that the first row holds (outside quotes) most of, a tab first.
ImportResult readDelimitedText(const QByteArray& bytes);

// The list as CSV: UTF-8 with a byte order mark (so that spreadsheets take it
// as UTF-8), CR LF line ends, a first row of column names, then one row per
// entry: foreign word, five translations, phrases, priority. A field that
// holds a comma, a double quote, a line break or blanks at its ends is
// quoted.
QByteArray encodeCsv(const QList<WordEntry>& entries);
