#pragma once

#include "ManualTicker.h"
#include "RecordingDialogs.h"
#include "RecordingUi.h"
#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"

#include <QPushButton>

// The main window with its start-up controller, on scripted dialogs and
// tickers that tick only when told. Tests add the controllers they need.
struct MainWindowFixture {
    AppState state;
    RecordingDialogs dialogs;
    RecordingUi ui;
    ManualTickers tickers;
    Form1 form{tickers.factory()};
    MainController main{form, state, dialogs, ui, tickers.factory()};
};

// The buttons shown, in control order, each marked "(off)" when disabled:
// "Command1 Command3(off) Command4 ...".
inline QString shownButtons(const Form1& form)
{
    QStringList names;
    for (QPushButton* b : form.allButtons()) {
        if (!b->isHidden())
            names << b->objectName() + (b->isEnabled() ? QString() : QStringLiteral("(off)"));
    }
    return names.join(QLatin1Char(' '));
}
