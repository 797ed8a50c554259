#pragma once

#include "AccentKeys.h"
#include "AddMode.h"
#include "CorrectMode.h"
#include "EnterMode.h"
#include "ui/main/WindowContext.h"
#include "ui/toolkit/NoteBubble.h"
#include "ui/toolkit/TextGuard.h"

// The modes that work on the open list, wired to the main window: enter mode
// with delete, sort and mix, add mode, correct mode, the guard that keeps
// unstorable characters out of the entry boxes, and the accent keys.
class Editing {
public:
    explicit Editing(const WindowContext& window);

    EnterController enter;
    AddController add;
    CorrectController correct;
    TextGuard guard;
    AccentKeys accents;
    // What the guard left out, said for a few seconds where no control is.
    NoteBubble note;
};
