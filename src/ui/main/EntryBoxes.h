#pragma once

struct WordEntry;
class Form1;

// The seven entry boxes Text1..Text7 and the fields they show, in record
// order. Line breaks are stored as CR LF, as word files written elsewhere
// have them; the phrases box shows each as one line break.

// Empties the boxes; nothing else changes.
void clearEntryBoxes(Form1& form);

// Shows the texts of `entry`, exactly as stored. A text longer than its box
// takes (TextGuard's limits) shows its beginning; the box's tooltip says so.
void putEntryTexts(Form1& form, const WordEntry& entry);

// The texts of the boxes (priority 0). `shown`, when given, is the entry the
// boxes were filled from: a text left as it was shown comes back exactly,
// line breaks and all, and the part of a long text the box did not show
// follows what the box holds.
WordEntry entryTexts(const Form1& form, const WordEntry* shown = nullptr);

// True when every box is empty (a blank counts as text).
bool entryBoxesEmpty(const Form1& form);

// The number label: "Number: 3 of 12", or "Number: " alone for position 0.
void showPosition(Form1& form, int position, int count);
