#pragma once

#include <QChar>
#include <QList>
#include <QtGlobal>

// The accent keys: an accent key (F2 to F7) and then a letter key make an
// accented or special character. Keys are known by their key codes (letters
// 65..90 whatever the case, the digit key 1 as 49, the slash and question
// mark key as 191, F2..F7 as 113..118) and the modifiers as a bit set (1
// Shift, 2 Ctrl, 4 Alt).

struct AccentRow {
    int accentKey;
    int letterKey;
    bool shiftRequired;
    QChar character;
};

// The 55 rows, in the order they are tried.
const QList<AccentRow>& accentTable();

// The characters the pair of key presses makes, in table order: each match
// replaces the typed letter (a Backspace, then the character). A row that
// requires Shift matches only with Shift alone; a row that does not ignores
// the modifiers. Empty when no row matches.
QList<QChar> composeAccent(int previousKey, int currentKey, int shiftState);

// The last two key presses, as the accent keys need them.
struct KeyHistory {
    int previousKey = 0;
    int currentKey = 0;
    int shiftState = 0; // of the current key
};

// Remembers one key press (the one before it becomes previousKey) and gives
// what composeAccent makes of the pair.
QList<QChar> recordKeyDown(KeyHistory& keys, int keyCode, int shiftState);
