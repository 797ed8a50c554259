#pragma once

#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/main/OpenList.h"
#include "ui/main/WindowContext.h"
#include "ui/toolkit/QtToolkit.h"

// The real main window with its start-up controller and the Qt toolkit's
// dialogs, as the widget benchmarks time it; each adds the controllers of
// the modes it times.
struct BenchWindow {
    AppState state;
    Form1 form;
    QtToolkit toolkit{&form};
    MainWindowSizer sizer{form};
    ModeOwner modes{form, state};
    OpenList list{state};
    WindowContext window{form, state, toolkit, toolkit, sizer, modes, list};
    MainController main{window};
};
