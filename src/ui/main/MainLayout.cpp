#include "MainLayout.h"

#include <algorithm>

namespace {

enum class Kind { Button, ScrollBar, Image, Label, TextBox };

// One row: left = W / left, top = (H - 600) / top; width, height and font
// follow from the kind unless given.
struct Row {
    Control control;
    Kind kind;
    double left;
    double top;
    double width = 0;  // W / width for scroll bars, images and text boxes
    double height = 0; // H / height for images
};

using enum Control;

constexpr Row rows[] = {
    {Command1, Kind::Button, 1.191, 1.143},
    {Command2, Kind::Button, 1.191, 2.947},
    {Command3, Kind::Button, 2.25, 2.8},
    {Command4, Kind::Button, 3.857, 2.8},
    {Command5, Kind::Button, 1.588, 5.091},
    {Command6, Kind::Button, 1.588, 2.8},
    {Command7, Kind::Button, 1.588, 1.931},
    {Command8, Kind::Button, 3.857, 1.931},
    {Command9, Kind::Button, 3.857, 1.474},
    {Command10, Kind::Button, 1.588, 1.474},
    {Command11, Kind::Button, 1.191, 1.302},
    {Command12, Kind::Button, 1.191, 1.143},
    {Command13, Kind::Button, 1.191, 1.143},
    {Command14, Kind::Button, 1.191, 1.302},
    {Command16, Kind::Button, 1.191, 1.302},
    {Command17, Kind::Button, 1.191, 1.143},
    {Command19, Kind::Button, 1.191, 1.143},
    {Command20, Kind::Button, 1.191, 1.302},
    {Command21, Kind::Button, 1.191, 1.143},
    {Command22, Kind::Button, 1.191, 1.302},
    {Command23, Kind::Button, 1.191, 1.514},
    {Command24, Kind::Button, 1.191, 1.514},
    {Command25, Kind::Button, 1.191, 1.806},
    {Command26, Kind::Button, 3.857, 5.091},
    {Command27, Kind::Button, 1.191, 1.143},
    {Command31, Kind::Button, 1.191, 2.24},
    {HScroll1, Kind::ScrollBar, 40.5, 1.077, 2.306},
    {HScroll2, Kind::ScrollBar, 1.191, 1.436, 8},
    {Image1, Kind::Image, 1.286, 1.806, 19.636, 14.788},
    {Image2, Kind::Image, 1.286, 2.947, 19.636, 14.788},
    {Image3, Kind::Image, 1.157, 2.24, 20.25, 15.25},
    {Image4, Kind::Image, 1.157, 2.24, 20.25, 15.25},
    {Image5, Kind::Image, 0, 0, 1.8, 13}, // centred at the top, below
    {Label2, Kind::Label, 1.191, 2.8},
    {Label3, Kind::Label, 1.191, 1.75},
    {Label6, Kind::Label, 40.5, 1.514},
    {Label7, Kind::Label, 40.5, 1.244},
    {Label8, Kind::Label, 2.077, 11.2},
    {Label9, Kind::Label, 40.5, 1.931},
    {Label10, Kind::Label, 40.5, 2.667},
    {Label11, Kind::Label, 40.5, 4.308},
    {Label12, Kind::Label, 40.5, 11.2},
    {Label13, Kind::Label, 1.286, 5.6},
    {Label14, Kind::Label, 2.077, 1.077},
    {Text1, Kind::TextBox, 40.5, 7, 2.306},
    {Text2, Kind::TextBox, 40.5, 3.5, 2.306},
    {Text3, Kind::TextBox, 40.5, 2.333, 2.306},
    {Text4, Kind::TextBox, 40.5, 1.75, 2.306},
    {Text5, Kind::TextBox, 40.5, 1.4, 2.306},
    {Text6, Kind::TextBox, 40.5, 1.167, 2.306},
    {Text7, Kind::TextBox, 2.077, 7, 3.661}, // height from Text1 and Text6, below
    {Text8, Kind::TextBox, 1.286, 4.308, 5.355},
};

// The control below a one-line box, which a taller box must keep clear of:
// the caption of the next box, the scroll bar below the fifth translation,
// the picture below the answer box.
Control controlBelow(Control box)
{
    switch (box) {
    case Text1:
        return Label11;
    case Text2:
        return Label10;
    case Text3:
        return Label9;
    case Text4:
        return Label6;
    case Text5:
        return Label7;
    case Text6:
        return HScroll1;
    default:
        return Image2;
    }
}

// The gap a grown box leaves above the control below it: a pixel at the
// usual 96 dots an inch.
constexpr double gapBelow = 15;

const ControlPlacement* placed(const QList<ControlPlacement>& done, Control control)
{
    for (const ControlPlacement& c : done) {
        if (c.control == control)
            return &c;
    }
    return nullptr;
}

ControlPlacement place(const Row& row, double w, double h, const QList<ControlPlacement>& done,
                       const LineBoxMinimum& lineBoxMinimum)
{
    ControlPlacement p{row.control, w / row.left, (h - 600) / row.top, {}, {}, {}};
    switch (row.kind) {
    case Kind::Button:
        p.width = w / 8;
        p.height = h / 14.788;
        p.fontSize = h / 732;
        break;
    case Kind::ScrollBar:
        p.width = w / row.width;
        p.height = h / 28.706;
        break;
    case Kind::Image:
        p.width = w / row.width;
        p.height = h / row.height;
        break;
    case Kind::Label:
        p.fontSize = h / 522.857;
        break;
    case Kind::TextBox:
        p.width = w / row.width;
        p.height = h / 19.52;
        p.fontSize = h / 732;
        // A box that needs more height than the layout's grows downwards,
        // keeping its place below its own caption, as far as the control
        // below it leaves room.
        if (lineBoxMinimum && p.control != Control::Text7) {
            const double wanted = lineBoxMinimum(*p.fontSize);
            if (wanted > *p.height) {
                const ControlPlacement* below = placed(done, controlBelow(p.control));
                const double room = below ? *below->top - gapBelow - *p.top : wanted;
                p.height = std::max(*p.height, std::min(wanted, room));
            }
        }
        break;
    }
    if (p.control == Control::Image5) {
        p.left = w / 2 - *p.width / 2;
        p.top = 0.0;
    } else if (p.control == Control::Text7) {
        const ControlPlacement* text1 = nullptr;
        const ControlPlacement* text6 = nullptr;
        for (const ControlPlacement& c : done) {
            if (c.control == Control::Text1)
                text1 = &c;
            else if (c.control == Control::Text6)
                text6 = &c;
        }
        p.height = *text6->top + *text6->height - *text1->top;
    }
    return p;
}

} // namespace

MainLayout computeMainLayout(double width, double height, WindowState state,
                             const LineBoxMinimum& lineBoxMinimum)
{
    MainLayout layout{width, height, {}};
    if (state == WindowState::Normal) {
        if (layout.height < minimumMainHeight)
            layout.height = minimumMainHeight;
        layout.width = layout.height * mainAspect;
    }
    if (state == WindowState::Minimized)
        return layout;
    layout.controls.reserve(std::size(rows));
    for (const Row& row : rows)
        layout.controls.append(
            place(row, layout.width, layout.height, layout.controls, lineBoxMinimum));
    return layout;
}

const ControlPlacement* findPlacement(const MainLayout& layout, Control control)
{
    for (const ControlPlacement& c : layout.controls) {
        if (c.control == control)
            return &c;
    }
    return nullptr;
}

DialogPlacement placeDialog(double mainWidth, double mainHeight, double width, double height)
{
    return {mainWidth / 2 - width / 2, mainHeight / 2 - height / 2, width, height};
}
