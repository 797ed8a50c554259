#pragma once

#include "ImportResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

// KVTML, the XML vocabulary files of KWordQuiz and Parley.
//
// Reading (2.0, and the older 1.x): the first identifier's text is the
// foreign word, the next ones the translations; the foreign word's comment,
// example and paraphrase go to the phrases, one per line. Entries come in the
// order the lessons list them, nested lessons in document order, then the
// entries no lesson lists, in file order. The grade of the first translation
// (or else of the foreign word) gives the priority: grade 0 (not practised)
// and 1 give 5, 2 gives 4, 3 gives 3, 4 gives 2, 5 to 7 give 1; without a
// grade the priority is 5.
//
// A file that declares entities, nests deeper than maxKvtmlDepth or is not
// well-formed XML is refused, with the line and column where reading stopped.
ImportResult readKvtml(const QByteArray& bytes);

inline constexpr int maxKvtmlDepth = 256;

// The same reading done by QXmlStreamReader alone. readKvtml() reads the
// plain XML that vocabulary programs write with a quicker reader of its own
// and falls back to this one for anything else, so both give the same
// result on every file; the fuzz checks hold them to it.
ImportResult readKvtmlWithQt(const QByteArray& bytes);

// The grade a priority is written as, and the priority a grade is read as.
int gradeOfPriority(int priority);
qint16 priorityOfGrade(int grade);

// Why a list cannot be written as KVTML: a text holds a control character
// that XML cannot carry. entryPosition is 0 when all can be written.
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
// of them.
KvtmlEncoding encodeKvtml(const QList<WordEntry>& entries, const QString& title);
