#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>

// The controls placed on the main window, each once: faces, the layout and
// tests name a control by its handle, so a misspelt control does not build.
// What each one is: the legend beside its member in Form1.h.
enum class Control {
    Command1,
    Command2,
    Command3,
    Command4,
    Command5,
    Command6,
    Command7,
    Command8,
    Command9,
    Command10,
    Command11,
    Command12,
    Command13,
    Command14,
    Command16,
    Command17,
    Command19,
    Command20,
    Command21,
    Command22,
    Command23,
    Command24,
    Command25,
    Command26,
    Command27,
    Command31,
    Text1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Label2,
    Label3,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Label12,
    Label13,
    Label14,
    HScroll1,
    HScroll2,
    Image1,
    Image2,
    Image3,
    Image4,
    Image5,
};

inline constexpr std::size_t controlCount = static_cast<std::size_t>(Control::Image5) + 1;

namespace ControlTable {

struct Row {
    Control control;
    const char* name; // the control's objectName
};

// Row by row in the order of the enum, which the check below holds it to.
inline constexpr std::array<Row, controlCount> rows{{
    {Control::Command1, "Command1"},   {Control::Command2, "Command2"},
    {Control::Command3, "Command3"},   {Control::Command4, "Command4"},
    {Control::Command5, "Command5"},   {Control::Command6, "Command6"},
    {Control::Command7, "Command7"},   {Control::Command8, "Command8"},
    {Control::Command9, "Command9"},   {Control::Command10, "Command10"},
    {Control::Command11, "Command11"}, {Control::Command12, "Command12"},
    {Control::Command13, "Command13"}, {Control::Command14, "Command14"},
    {Control::Command16, "Command16"}, {Control::Command17, "Command17"},
    {Control::Command19, "Command19"}, {Control::Command20, "Command20"},
    {Control::Command21, "Command21"}, {Control::Command22, "Command22"},
    {Control::Command23, "Command23"}, {Control::Command24, "Command24"},
    {Control::Command25, "Command25"}, {Control::Command26, "Command26"},
    {Control::Command27, "Command27"}, {Control::Command31, "Command31"},
    {Control::Text1, "Text1"},         {Control::Text2, "Text2"},
    {Control::Text3, "Text3"},         {Control::Text4, "Text4"},
    {Control::Text5, "Text5"},         {Control::Text6, "Text6"},
    {Control::Text7, "Text7"},         {Control::Text8, "Text8"},
    {Control::Label2, "Label2"},       {Control::Label3, "Label3"},
    {Control::Label6, "Label6"},       {Control::Label7, "Label7"},
    {Control::Label8, "Label8"},       {Control::Label9, "Label9"},
    {Control::Label10, "Label10"},     {Control::Label11, "Label11"},
    {Control::Label12, "Label12"},     {Control::Label13, "Label13"},
    {Control::Label14, "Label14"},     {Control::HScroll1, "HScroll1"},
    {Control::HScroll2, "HScroll2"},   {Control::Image1, "Image1"},
    {Control::Image2, "Image2"},       {Control::Image3, "Image3"},
    {Control::Image4, "Image4"},       {Control::Image5, "Image5"},
}};

constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].control != static_cast<Control>(i))
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "every control has its row, in the order of the enum");

constexpr bool sameText(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool namesDiffer()
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (sameText(rows[i].name, rows[j].name))
                return false;
        }
    }
    return true;
}
static_assert(namesDiffer(), "no two controls share a name");

} // namespace ControlTable

inline std::size_t indexOf(Control control)
{
    return static_cast<std::size_t>(control);
}

// The control's objectName, which accessibility and end-to-end tests read.
inline QString controlName(Control control)
{
    return QLatin1String(ControlTable::rows[indexOf(control)].name);
}

// Every control, in the order of the enum.
inline QList<Control> allControls()
{
    QList<Control> all;
    all.reserve(controlCount);
    for (const ControlTable::Row& row : ControlTable::rows)
        all.append(row.control);
    return all;
}

// The entry boxes Text1..Text7 in record order.
inline QList<Control> entryBoxControls()
{
    return {Control::Text1, Control::Text2, Control::Text3, Control::Text4,
            Control::Text5, Control::Text6, Control::Text7};
}
