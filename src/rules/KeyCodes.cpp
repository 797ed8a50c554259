#include "KeyCodes.h"

namespace {

// XKB key codes of the US key positions: where the layout in use puts
// another character on a key (or the same one elsewhere), the position still
// tells the key.
int keyCodeOfPosition(quint32 scanCode)
{
    static const struct {
        quint32 scanCode;
        int keyCode;
    } positions[] = {
        {10, 49},  {11, 50},  {12, 51},  {13, 52},  {14, 53},  {15, 54},  {16, 55},  {17, 56},
        {18, 57},  {19, 48},  {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'},
        {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
        {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
        {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'}, {61, 191},
    };
    for (const auto& p : positions) {
        if (p.scanCode == scanCode)
            return p.keyCode;
    }
    return 0;
}

} // namespace

int keyCodeOf(int qtKey, quint32 scanCode)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    default:
        break;
    }
    // The keys of the digit 1 and of slash name their position: what Shift
    // or the layout puts on them does not change the key.
    if (const int byPosition = keyCodeOfPosition(scanCode); byPosition == 49 || byPosition == 191)
        return byPosition;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey == Qt::Key_Exclam && scanCode == 0)
        return 49; // Shift + 1 on a US keyboard, where the system names no key
    if ((qtKey == Qt::Key_Slash || qtKey == Qt::Key_Question) && scanCode == 0)
        return 191;
    // A letter key of a layout without Latin letters: its position.
    return keyCodeOfPosition(scanCode);
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}
