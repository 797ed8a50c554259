#pragma once

#include "Control.h"

#include <QList>

#include <functional>
#include <optional>

// The proportional layout of the main window, as a pure function of the
// window's outer size in twips. MainWindowSizer applies it.

enum class WindowState { Normal, Minimized, Maximized };

inline constexpr double minimumMainHeight = 5856;
inline constexpr double mainAspect = 1.328; // width per height in the normal state

struct ControlPlacement {
    Control control;
    std::optional<double> left, top, width, height; // twips, client-area relative
    std::optional<double> fontSize;                 // points
};

struct MainLayout {
    double width = 0; // the window's outer size once the rules have run
    double height = 0;
    QList<ControlPlacement> controls; // empty for a minimized window
};

// The least height (twips) a one-line text box needs at a font size
// (points) to show every script whole; the layout's own height holds Latin
// text. Without one, the boxes take the layout's height.
using LineBoxMinimum = std::function<double(double fontSize)>;

MainLayout computeMainLayout(double width, double height, WindowState state,
                             const LineBoxMinimum& lineBoxMinimum = {});

const ControlPlacement* findPlacement(const MainLayout& layout, Control control);

struct DialogPlacement {
    double left, top, width, height; // twips, screen relative
};

// A dialog of fixed size, centred on the rectangle from the screen's corner
// to the main window's size.
DialogPlacement placeDialog(double mainWidth, double mainHeight, double width, double height);
