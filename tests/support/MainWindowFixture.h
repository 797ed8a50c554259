#pragma once

#include "ManualTicker.h"
#include "RecordingDialogs.h"
#include "RecordingUi.h"
#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/main/OpenList.h"
#include "ui/main/WindowContext.h"

#include <QPushButton>
#include <QStringList>

// The main window with its start-up controller, on scripted dialogs and
// tickers that tick only when told. Tests add the controllers they need,
// each made from `window` as the program makes it.
struct MainWindowFixture {
    AppState state;
    RecordingDialogs dialogs;
    RecordingUi ui;
    ManualTickers tickers;
    Form1 form{tickers.factory()};
    MainWindowSizer sizer{form};
    ModeOwner modes{form, state};
    OpenList list{state};
    WindowContext window{form, state, dialogs, ui, sizer, modes, list};
    MainController main{window, tickers.factory()};

    // Through the start-up notice: the window shown, in idle mode.
    void passStartUp()
    {
        main.startUp();
        main.endStartupNotice();
    }
};

// Tests name the window's controls briefly: C::Command4.
using C = Control;

// A button as the window shows it: which one, and whether it is enabled.
struct ShownButton {
    Control control;
    bool enabled = true;

    ShownButton(Control button, bool isEnabled = true) : control(button), enabled(isEnabled) {}
    friend bool operator==(const ShownButton&, const ShownButton&) = default;
};
using ShownButtons = QList<ShownButton>;

// A button shown disabled.
inline ShownButton off(Control button)
{
    return {button, false};
}

// The buttons shown, in the order of `Control`.
inline ShownButtons shownButtons(const Form1& form)
{
    ShownButtons shown;
    for (Control control : allControls()) {
        auto* button = qobject_cast<QPushButton*>(form.control(control));
        if (button && !button->isHidden())
            shown.append({control, button->isEnabled()});
    }
    return shown;
}

// The names of controls, for comparisons that print them on failure.
inline QStringList namesOf(const QList<Control>& controls)
{
    QStringList names;
    for (Control control : controls)
        names << controlName(control);
    return names;
}

inline QStringList namesOf(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->objectName();
    return names;
}

// How QCOMPARE prints them: Control::Command4, and Command1 Command3(off) ...
inline char* toString(Control control)
{
    return qstrdup(qPrintable(QStringLiteral("Control::") + controlName(control)));
}

inline char* toString(const ShownButtons& buttons)
{
    QStringList names;
    for (const ShownButton& b : buttons)
        names << controlName(b.control) + (b.enabled ? QString() : QStringLiteral("(off)"));
    return qstrdup(qPrintable(names.join(QLatin1Char(' '))));
}
