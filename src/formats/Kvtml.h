#pragma once

#include "ImportResult.h"
#include "model/ListLanguages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// KVTML, the XML vocabulary files of KWordQuiz and Parley.
//
// Reading (2.0, and the older 1.x): the first identifier's text is the
// foreign word, the next ones the translations, and the identifiers' names
// and locales are their languages (in 1.x the first entry's "l"
// attributes give the locales); the foreign word's comment,
// example and paraphrase go to the phrases, one per line. Those of a
// translation follow them, each marked with its translation and kind, as in
// "Translation 1, example: I go to the station." Entries come in the
// order the lessons list them, nested lessons in document order, then the
// entries no lesson lists, in file order. The grade of the first translation
// (or else of the foreign word) gives the priority: grade 0 (not practised)
// and 1 give 5, 2 gives 4, 3 gives 3, 4 gives 2, 5 to 7 give 1; without a
// grade the priority is 5.
//
// Languages take the fields in the order <identifiers> declares them. A
// translation whose identifier is not declared gets a field of its own after
// the declared ones, never a declared language's field; in a file that
// declares none, an identifier that is a number below 1000 is its own field
// (0 the foreign word), and any other comes after the highest such number.
// A language given twice in one entry keeps both texts, as "dog; hound";
// a text that is already one of the pieces joined is left out.
// The list's title (<information><title>, or the root's "title" in 1.x)
// comes with the languages.
//
// The file may be UTF-8, UTF-16 or UTF-32 (told by a byte order mark or by
// its first character, "<"), or the 8-bit encoding its XML declaration
// names (ISO-8859-1, Windows-1252, or another the system knows).
//
// A file that declares entities, nests deeper than maxKvtmlDepth or is not
// well-formed XML (a wrong byte for its encoding, a character XML does not
// allow, an unknown reference, mismatched tags, text outside the root) is
// refused, with the line and column of the fault. So is one whose elements
// and attributes would take far more memory than any word list needs.
ImportResult readKvtml(QByteArray bytes);

inline constexpr int maxKvtmlDepth = 256;

// The bytes start, in the encoding their byte order mark or first character
// tells, with an XML declaration, a DOCTYPE, a comment or <kvtml>, blanks
// aside: what readKvtml() reads.
bool looksLikeXml(QByteArrayView bytes);

// The grade a priority is written as, and the priority a grade is read as.
int gradeOfPriority(int priority);
qint16 priorityOfGrade(int grade);

// Why a list cannot be written as KVTML: a text holds a character that XML
// cannot carry (a control character other than tab, line feed and carriage
// return, U+FFFE, U+FFFF, or half of a surrogate pair). entryPosition is 0
// when all can be written.
struct KvtmlEncoding {
    QByteArray bytes;
    int entryPosition = 0; // 1-based
    int field = -1;        // 0 foreign .. 6 phrases
    QString character;
    bool ok() const { return entryPosition == 0; }
};

// KVTML 2.0 in UTF-8: identifiers for the foreign word and as many
// translations as the list uses (at least one), every entry in one lesson
// named `title`, the phrases as the foreign word's comment, and the priority
// as the first translation's grade (none for priority 5, the grade 0 of a
// word never practised). A priority outside 1 to 5 is written as the nearest
// of them. Every text goes through the same check: an entry's text that
// fails it is refused (it is the user's word, and changing it would lose
// it), while in the title, which comes from the file name, each such
// character is written as a space, so that any name gives a file that reads
// back. Each identifier is named for its language and carries its locale
// where the list's languages know them; otherwise it is named "Foreign word"
// or "Translation 1" ... and carries no locale.
KvtmlEncoding encodeKvtml(const QList<WordEntry>& entries, const QString& title,
                          const ListLanguages& languages = {});
