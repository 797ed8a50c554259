#pragma once

// The most words a list holds: a word file of more is refused, and the
// window counts its words in 16 bits.
inline constexpr int maxWords = 32767;

// The most characters a one-line entry box holds; a text taken over from
// another program's file is cut there, so that it can be shown and corrected
// whole.
inline constexpr int maxTextLength = 32767;
