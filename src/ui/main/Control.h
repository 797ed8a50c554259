#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>

// The controls placed on the main window, each named once, here: the handle
// and the objectName (which accessibility and end-to-end tests read) are
// the same word. Faces, the layout and tests name a control by its handle,
// so a misspelt control does not build. What each one is: the legend beside
// its member in Form1.h.
// clang-format off
#define LEXIPROBE_MAIN_WINDOW_CONTROLS(X)                                                          \
    X(Command1) X(Command2) X(Command3) X(Command4) X(Command5) X(Command6) X(Command7)           \
    X(Command8) X(Command9) X(Command10) X(Command11) X(Command12) X(Command13) X(Command14)      \
    X(Command16) X(Command17) X(Command19) X(Command20) X(Command21) X(Command22) X(Command23)   \
    X(Command24) X(Command25) X(Command26) X(Command27) X(Command31)                             \
    X(Text1) X(Text2) X(Text3) X(Text4) X(Text5) X(Text6) X(Text7) X(Text8)                      \
    X(Label2) X(Label3) X(Label6) X(Label7) X(Label8) X(Label9) X(Label10) X(Label11)            \
    X(Label12) X(Label13) X(Label14)                                                             \
    X(HScroll1) X(HScroll2)                                                                      \
    X(Image1) X(Image2) X(Image3) X(Image4) X(Image5)
// clang-format on

enum class Control {
#define LEXIPROBE_CONTROL_HANDLE(name) name,
    LEXIPROBE_MAIN_WINDOW_CONTROLS(LEXIPROBE_CONTROL_HANDLE)
#undef LEXIPROBE_CONTROL_HANDLE
};

namespace ControlTable {

// The objectNames, in the order of the enum.
inline constexpr std::array names{
#define LEXIPROBE_CONTROL_NAME(name) #name,
    LEXIPROBE_MAIN_WINDOW_CONTROLS(LEXIPROBE_CONTROL_NAME)
#undef LEXIPROBE_CONTROL_NAME
};

} // namespace ControlTable

inline constexpr std::size_t controlCount = ControlTable::names.size();

inline std::size_t indexOf(Control control)
{
    return static_cast<std::size_t>(control);
}

// The control's objectName, which accessibility and end-to-end tests read.
inline QString controlName(Control control)
{
    return QLatin1String(ControlTable::names[indexOf(control)]);
}

// Every control, in the order of the enum.
inline QList<Control> allControls()
{
    QList<Control> all;
    all.reserve(controlCount);
    for (std::size_t i = 0; i < controlCount; ++i)
        all.append(static_cast<Control>(i));
    return all;
}

// The entry boxes Text1..Text7 in record order.
inline QList<Control> entryBoxControls()
{
    return {Control::Text1, Control::Text2, Control::Text3, Control::Text4,
            Control::Text5, Control::Text6, Control::Text7};
}
