#pragma once

#include "model/WordEntry.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Searching the list as a reader expects, in every script: case and accents
// do not count, so "apfel" finds "Äpfel", "ETE" finds "été", "LODZ" finds
// "Łódź", "ежик" finds "ёжик" and "καλημερα" finds "καλημέρα"; vowel points
// of Arabic and Hebrew do not count either. A composed letter and the same
// letter written as a base and combining marks find each other. Letters
// count: a Cyrillic е is not a Latin e, and the vowel signs of Devanagari or
// Thai, which are letters there, are not dropped as accents.

// `text` in the form searches compare: decomposed, without the marks that
// are accents or vowel points, case folded, ß as ss, a letter with a stroke
// (ł, đ, ø) as its base letter. It may be longer or shorter than `text`.
QString foldForSearch(QStringView text);

// Whether any text of `entry` (the foreign word, the translations, the
// phrases) holds `folded`, a search text made by foldForSearch. Every entry
// holds the empty text.
bool entryMatches(const WordEntry& entry, QStringView folded);

// The texts of a whole list folded once, when the list changes, and then
// searched at every key typed: which entries hold a search text is one pass
// over one text, not a fold and a compare of every field.
class FoldedList {
public:
    explicit FoldedList(const QList<WordEntry>& list);

    // One flag per entry, in the list's order: whether entryMatches() says
    // it holds `folded`, a search text made by foldForSearch.
    std::vector<bool> entriesHolding(QStringView folded) const;

    // The entry at `index` (0-based) changed in place: its texts are folded
    // again, the others kept. An index past the list's end changes nothing.
    void replace(qsizetype index, const WordEntry& entry);

private:
    QString m_text;                  // each text folded, each followed by the separator
    std::vector<qsizetype> m_starts; // where each entry starts in m_text, and the end
};
