#pragma once

#include "AnswerForms.h"

#include <QList>
#include <QString>
#include <QStringView>

// Where a typed answer differs from the text that was expected, character
// by character as a reader counts characters: a letter with its combining
// accents, an emoji with its modifiers, a Hangul syllable in jamo is one
// (a grapheme cluster). Texts are compared in logical order, so the
// result holds for right-to-left scripts as for any other.

enum class DiffMark {
    Same,    // in both texts
    Missing, // expected, but not typed
    Extra,   // typed, but not expected
};

struct DiffRun {
    DiffMark mark = DiffMark::Same;
    QString text;

    friend bool operator==(const DiffRun&, const DiffRun&) = default;
};

// Both texts cut into runs: the expected text whole in runs that are Same
// or Missing, the typed text whole in runs that are Same or Extra, each in
// its shown form (see AnswerForms.h), neighbouring runs never of one mark.
struct AnswerDiff {
    QList<DiffRun> expected;
    QList<DiffRun> typed;

    // How many characters (graphemes) are marked on either side.
    int markedCount = 0;

    friend bool operator==(const AnswerDiff&, const AnswerDiff&) = default;
};

// The fewest characters to take out of the expected text and put in to get
// the typed one, as a reader would mark them: a character two stretches of
// changes share by chance ("desk" and "tabel" share an e) is marked on
// both sides rather than left standing alone. Under lenient judging two
// characters are the same when they differ only in case and accents.
// Texts that differ in more than `maxEdits` characters keep their common
// start and end, and the rest is marked whole, so that any text an answer
// box holds is done in a twentieth of a second at most (see bench_rules).
AnswerDiff diffAnswer(QStringView expected, QStringView typed, Judging judging = Judging::Exact);

inline constexpr int maxEdits = 1000;

// A letter typed in another script than the expected text is written in:
// a Latin e in a Cyrillic word looks the same as the Cyrillic е, and the
// reader has to be told which it was.
struct OtherScriptLetter {
    QString letter; // the grapheme as typed
    QString script; // the name of its script in English: "Latin"

    // "e — a Latin letter"
    QString described() const;

    friend bool operator==(const OtherScriptLetter&, const OtherScriptLetter&) = default;
};

// The letters marked as typed in `diff` whose script none of the letters
// expected is written in, each once, in the order typed, `most` at most.
// Marks, digits and signs shared by all scripts are never among them.
QList<OtherScriptLetter> lettersInOtherScripts(const AnswerDiff& diff, int most);

// One side of a diff as a reader is shown it beside the other: the marked
// runs with a little of the shared text around them, and "…" where text is
// left out: of a shared stretch its middle (its start or end at the edge
// of the text), of a long marked stretch its end, and after many changes
// the rest. However long the texts, what is shown stays a few hundred
// characters, so a window lays it out at once. Cuts fall between
// graphemes, save inside one of a great many combining marks.
QList<DiffRun> excerptAroundMarks(const QList<DiffRun>& runs);

// The first `graphemes` characters of `text` and "…", or `text` whole when
// it is no longer: what a box shows of a text only to be read.
QString leadingExcerpt(const QString& text, int graphemes);
