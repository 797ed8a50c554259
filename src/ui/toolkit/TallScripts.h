#pragma once

#include <QStringList>

class QFont;
class QPaintDevice;

// Some scripts need more height than a Latin line: Thai and Vietnamese stack
// marks above the letters, Devanagari hangs vowel signs below its top line,
// and the fonts Qt falls back on for CJK and emoji have taller lines than
// the sans-serif face of the boxes. A one-line box centres a text on the
// height of its line, so a box lower than that line cuts the glyphs.

// A sample of each script that reaches furthest above or below its line.
const QStringList& tallScriptSamples();

// The height in pixels of the tallest line of the samples in `font` on
// `device`, with the fonts Qt takes for the characters the font lacks: from
// the highest to the lowest pixel any of them inks, at least the font's
// height.
int tallLineHeight(const QFont& font, const QPaintDevice* device);

// The height in pixels a one-line box's text area needs to show every sample
// whole in `font` on `device`, with the fonts Qt takes for the characters
// the font lacks.
int tallTextAreaHeight(const QFont& font, const QPaintDevice* device);

class QLineEdit;

// The least height in pixels a one-line box like `box`, with `font`, needs
// to show every sample whole: its frame and margins and the tallest line.
int lineBoxHeight(const QLineEdit& box, const QFont& font);
