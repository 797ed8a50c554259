#pragma once

#include <QString>
#include <QStringView>

// How strictly a typed answer is held against the word.
enum class Judging {
    // Character for character: case, accents and blanks count; only texts
    // Unicode holds canonically equal (é composed, or e and a combining
    // acute) are the same.
    Exact,
    // Case and accents do not count (as in the word list's search), nor
    // blanks at either end of the answer; a run of blanks inside counts as
    // one blank.
    Lenient,
};

// `text` as it is shown beside another: composed (NFC); lenient, also
// without blanks at its ends and with each run of blanks inside as one
// blank.
QString shownForm(QStringView text, Judging judging);

// `text` in the form two answers are compared in: its shown form; lenient,
// also case folded and without accents. Two texts are the same answer when
// their judged forms are equal.
QString judgedForm(QStringView text, Judging judging);
