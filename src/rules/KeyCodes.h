#pragma once

#include <Qt>
#include <QtGlobal>

// Turns a key press as Qt reports it into the key codes the accent keys are
// defined in: letters 65..90 whatever the case or Caps Lock, digits 48..57,
// F1..F12 112..123, Shift 16, Ctrl 17, Alt 18, and the keys that carry
// "/?" (191), with the physical key deciding where the system names it: the
// digit key 1 stays 49 when Shift makes it "!", the slash key stays 191 as
// "?". `scanCode` is the system's number of the physical key (on X11 and
// Wayland the XKB key code, evdev + 8), 0 when unknown. 0 for any other key.
int keyCodeOf(int qtKey, quint32 scanCode);

// Shift 1, Ctrl 2, Alt 4, added together.
int shiftStateOf(Qt::KeyboardModifiers modifiers);
