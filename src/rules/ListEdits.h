#pragma once

#include "model/AppState.h"

#include <QCollator>

#include <functional>

// What the editing commands do to the open list, as functions of the state
// and of what they are given (the texts, the collator, the random numbers),
// so that they are tested without a window. None asks or shows anything.

// The priority every new entry starts with.
inline constexpr qint16 newEntryPriority = 5;

// Appends an entry with `texts` (its priority is ignored) at priority 5 and
// puts browsePos on it.
void appendEntry(AppState& state, const WordEntry& texts);

// Replaces the seven texts of the entry at `position`; its priority and
// place stay.
void replaceTexts(AppState& state, int position, const WordEntry& texts);

// The priorities an entry can be given by hand, as the Question dialog
// and learn mode choose them.
inline constexpr int lowestPriority = 1;
inline constexpr int highestPriority = 5;

// Sets one text of the entry at `position` (`field` counts as
// WordEntry::text does: the foreign word, the five translations, the
// phrases). A new text marks the list unsaved and is announced as a change
// of that entry alone; the text it already holds changes nothing. There is
// no test of the text, as in correct mode: it may be empty.
void changeText(AppState& state, int position, int field, const QString& text);

// Gives the entry at `position` a priority from 1 to 5, as changeText does a
// text. False, and nothing changed, for any other number.
bool changePriority(AppState& state, int position, int priority);

// Removes the entry at browsePos; the others keep their order. browsePos
// then names the entry shown next: the one before the removed one, the new
// first when the first was removed, the new last when the last was; 0 when
// the list is empty. The list is marked unsaved.
void removeEntry(AppState& state);

// The order of a stable sort by the foreign word under `collator` (which
// decides case and accents): the order an exchange sort of neighbours gives,
// in O(n log n). `entries` is reordered in place.
void sortByForeign(QList<WordEntry>& entries, const QCollator& collator);

// The collation Sort uses for a user in `locale`: that locale's, without
// regard to case. The C and POSIX locales have no collation of their own
// (their order is the code points', which puts "Zebra" before "apfel" and
// "Äpfel" after "zebra"), so they get the root collation of the language
// the program speaks, English.
QCollator foreignWordCollator(const QLocale& locale);

// The collation for texts in `language`: that language's own, without
// regard to case, when its locale is one Qt knows ("ru", "zh-Hans", "sv");
// `otherwise` (the user's, as foreignWordCollator makes it) when the
// locale is empty or unknown. So a Russian list sorts ё with е before ж, a
// Chinese one by pinyin and a Swedish one with å, ä and ö after z, whatever
// the user's own locale.
QCollator collatorFor(const Language& language, const QCollator& otherwise);

// A number drawn uniformly from [0, 1).
using UniformRandom = std::function<double()>;
// Makes a generator for one mix, seeded afresh; tests give fixed ones.
using RandomSource = std::function<UniformRandom()>;
// Numbers seeded from the clock, as each mix of the program takes them.
UniformRandom clockSeededRandom();

// `entries.size()` exchanges of two distinct places, each drawn as
// 1 + the integer part of r times the count. Lists of two or fewer entries
// are left alone.
void mixEntries(QList<WordEntry>& entries, const UniformRandom& random);

// The commands "Sort" and "Mix" on the open list: reorder mainList, put
// browsePos on 1 and mark the list unsaved. Mixing
// a list of two or fewer entries changes nothing at all.
void sortWords(AppState& state, const QCollator& collator);
void mixWords(AppState& state, const UniformRandom& random);
