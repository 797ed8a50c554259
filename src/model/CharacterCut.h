#pragma once

#include <QStringView>

// The length of the longest start of `text` that is at most `limit` UTF-16
// units and ends between two characters as a reader sees them (grapheme
// clusters): a cut there never splits a surrogate pair, nor a letter from
// its combining marks, nor an emoji sequence. Only the text up to just past
// `limit` is looked at, so a cut of a huge text costs no more than its
// kept part.
qsizetype characterCut(QStringView text, qsizetype limit);
