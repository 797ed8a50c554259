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
//                       as plainTextOfHtml() says
//   #columns:Front<TAB>Back<TAB>Tags   the names of the columns
//   #tags column:3      (also guid, notetype, deck): a column that holds no words
//
// Columns, in order: the foreign word, then the translations. A first row
// whose every cell is a known column name ("Foreign word", "Translation 2",
// "Front", "Back", "Phrases", "Notes", "Priority", "Tags", ...) names the
// columns instead of holding words: "Phrases", "Notes", "Comment" or
// "Example" columns go to the phrases, a "Priority" column gives the
// priority, "Tags", "Guid", "Notetype" and "Deck" columns are left out.
// A zero character marks a file that is no text: it is refused.
// Without a separator line the separator is the one of tab, semicolon and
// comma that the first row holds (outside quotes) most of, a tab first.
ImportResult readDelimitedText(const QByteArray& bytes);

// The list as CSV: UTF-8 with a byte order mark (so that spreadsheets take it
// as UTF-8), CR LF line ends, a first row of column names, then one row per
// entry: foreign word, five translations, phrases, priority. A field that
// holds a comma, a double quote, a line break or blanks at its ends is
// quoted.
QByteArray encodeCsv(const QList<WordEntry>& entries);

// A text file holds no zero character (a word file may): where the first
// one is, as the 1-based entry and its field (0 foreign .. 6 phrases), or
// entry 0 when the list can be written as CSV.
struct CsvObstacle {
    int entryPosition = 0;
    int field = -1;
};
CsvObstacle firstZeroCharacter(const QList<WordEntry>& entries);
