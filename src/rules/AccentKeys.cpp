/*
 * Holds the accent-key table and finds the characters a pair of key presses makes. recordKeyDown
 * moves the last key into previousKey, stores the new one with its modifiers, and hands the pair
 * to composeAccent. composeAccent scans every row in table order. Each key press must go through
 * recordKeyDown in the order typed, or the pair is wrong.
 */
#include "AccentKeys.h"

namespace {

enum Key { F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118 };
enum Letter {
    A = 65,
    C = 67,
    E = 69,
    I = 73,
    N = 78,
    O = 79,
    S = 83,
    U = 85,
    Digit1 = 49,
    SlashKey = 191
};

// Shift alone; Shift with Ctrl gives 3 and fails a row that requires Shift.
constexpr int shiftOnly = 1;

} // namespace

const QList<AccentRow>& accentTable()
{
    // Built on the first call and kept. Where a letter has both rows, the small row comes just
    // before the capital one, so Shift yields the small and then the capital character.
    static const QList<AccentRow> table{
        {F6, N, false, QChar(0x00F1)},       {F6, N, true, QChar(0x00D1)},
        {F2, A, false, QChar(0x00E1)},       {F2, A, true, QChar(0x00C1)},
        {F2, E, false, QChar(0x00E9)},       {F2, E, true, QChar(0x00C9)},
        {F2, I, false, QChar(0x00ED)},       {F2, I, true, QChar(0x00CD)},
        {F2, O, false, QChar(0x00F3)},       {F2, O, true, QChar(0x00D3)},
        {F2, U, false, QChar(0x00FA)},       {F2, U, true, QChar(0x00DA)},
        {F3, A, false, QChar(0x00E0)},       {F3, A, true, QChar(0x00C0)},
        {F3, E, false, QChar(0x00E8)},       {F3, E, true, QChar(0x00C8)},
        {F3, I, false, QChar(0x00EC)},       {F3, I, true, QChar(0x00CC)},
        {F3, O, false, QChar(0x00F2)},       {F3, O, true, QChar(0x00D2)},
        {F3, U, false, QChar(0x00F9)},       {F3, U, true, QChar(0x00D9)},
        {F4, A, false, QChar(0x00E2)},       {F4, A, true, QChar(0x00C2)},
        {F4, E, false, QChar(0x00EA)},       {F4, E, true, QChar(0x00CA)},
        {F4, I, false, QChar(0x00EE)},       {F4, I, true, QChar(0x00CE)},
        {F4, O, false, QChar(0x00F4)},       {F4, O, true, QChar(0x00D4)},
        {F4, U, false, QChar(0x00FB)},       {F4, U, true, QChar(0x00DB)},
        {F5, A, false, QChar(0x00E4)},       {F5, A, true, QChar(0x00C4)},
        {F5, O, false, QChar(0x00F6)},       {F5, O, true, QChar(0x00D6)},
        {F5, U, false, QChar(0x00FC)},       {F5, U, true, QChar(0x00DC)},
        {F5, E, false, QChar(0x00EB)},       {F5, E, true, QChar(0x00CB)},
        {F5, I, false, QChar(0x00EF)},       {F5, I, true, QChar(0x00CF)},
        {F6, C, false, QChar(0x00E7)},       {F6, C, true, QChar(0x00C7)},
        {F7, O, false, QChar(0x00F8)},       {F7, O, true, QChar(0x00D8)},
        {F6, A, false, QChar(0x00E3)},       {F6, A, true, QChar(0x00C3)},
        {F6, O, false, QChar(0x00F5)},       {F6, O, true, QChar(0x00D5)},
        {F6, S, false, QChar(0x00DF)},       {F6, Digit1, true, QChar(0x00A1)},
        {F6, SlashKey, true, QChar(0x00BF)}, {F7, A, false, QChar(0x00E5)},
        {F7, A, true, QChar(0x00C5)},
    };
    return table;
}

QList<QChar> composeAccent(int previousKey, int currentKey, int shiftState)
{
    QList<QChar> made;
    // Every row is tried: a letter typed with Shift matches its small row
    // and its capital row, and the capital comes last.
    for (const AccentRow& row : accentTable()) {
        // With F2 then A and Shift (1), both the small and the capital row of A match, so two
        // characters come back. With Shift and Ctrl (3), only the small row matches.
        if (row.accentKey == previousKey && row.letterKey == currentKey &&
            (!row.shiftRequired || shiftState == shiftOnly))
            made << row.character;
    }
    return made;
}

QList<QChar> recordKeyDown(KeyHistory& keys, int keyCode, int shiftState)
{
    // The pair is always the two latest presses, whatever keys they are. Any key pressed between
    // the accent key and the letter breaks the pair.
    keys.previousKey = keys.currentKey;
    keys.currentKey = keyCode;
    keys.shiftState = shiftState;
    return composeAccent(keys.previousKey, keys.currentKey, keys.shiftState);
}
