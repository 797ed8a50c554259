#pragma once

class QPlainTextEdit;
class QString;

// A plain text box wraps its lines at blanks, as a reader expects, unless
// its text holds a word far longer than a line; then it wraps anywhere.
// Breaking a line inside a word, Qt measures the rest of the word for every
// line, so one unbroken word of 200000 characters took seconds to lay out
// at each keystroke and each page turn; wrapped anywhere it takes
// milliseconds.

// Longer than this, a run of characters without a blank is a long word.
inline constexpr int longWordLength = 500;

// Watches what is typed, pasted or dropped into `box`: a long word that
// comes in makes it wrap anywhere.
void wrapLongWordsAnywhere(QPlainTextEdit* box);

// Sets the wrapping for `text`, about to be put into `box` whole.
void fitWrapping(QPlainTextEdit* box, const QString& text);
