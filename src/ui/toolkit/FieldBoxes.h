#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// One text of an entry in a text box, as the entry boxes of the main window
// and the cells of the word list edit it: shown exactly as stored, taken
// back as typed. Line breaks typed are stored as CR LF, as word files
// written elsewhere have them; the phrases box shows each kind of stored
// line break (CR LF, CR, LF, U+2028, U+2029) as one, and gives phrases
// left as they were back exactly as stored.
//
// A stored text longer than a box takes (TextGuard's limits) shows its
// beginning, and the box's tooltip says so; the rest stays behind what the
// box holds, unchanged, whatever is done to the beginning.

// Puts `stored` into a one-line box, the caret after its last character.
void showField(QLineEdit* box, const QString& stored);
// The text of a one-line box filled from `shown` (none: an empty text).
QString typedField(const QLineEdit* box, const QString& shown = {});

// Puts stored phrases into a phrases box, the caret at the end.
void showPhrases(QPlainTextEdit* box, const QString& stored);
// The phrases of a box filled from `shown`: phrases left as they were
// shown come back exactly, line breaks and all.
QString typedPhrases(const QPlainTextEdit* box, const QString& shown = {});
