#include "EditingFaces.h"

#include "model/AppState.h"

namespace {

// A list holds at most as many words as a word file can.
bool hasRoom(const AppState& s)
{
    return s.wordCount() < maxWords;
}

bool canReorder(const AppState& s)
{
    return s.wordCount() > 2;
}

// Shown in every mode; Command11 keeps the hidden, disabled state idle mode gave it.
QList<ControlFace> constantControls()
{
    return {{Control::Image5}, {Control::Command11, false, Enabled::never}};
}

} // namespace

Face enterFace(const AppState& state)
{
    Face face;
    face.controls = constantControls() + captionedEntryBoxes();
    face.controls += {
        {Control::Command12},
        {Control::Command16, true, Enabled::when(state, hasRoom)},
        {Control::Command2, true, Enabled::when(state, canReorder)},
        {Control::Command24, true, Enabled::when(state, canReorder)},
        {Control::Command25, true, Enabled::when(state, hasWords)},
        {Control::Command31, true, Enabled::when(state, hasWords)},
        {Control::Label14},
        {Control::HScroll1},
    };
    // The boxes can be read and copied from, not typed into, and Tab passes
    // them by; it goes down the column of buttons as they stand, then to
    // the scroll bar.
    face.lockedBoxes = entryBoxControls();
    face.tabOrder = {Control::Command2,  Control::Command31, Control::Command25, Control::Command24,
                     Control::Command16, Control::Command12, Control::HScroll1};
    face.defaultButton = Control::Command12;
    face.cancelButton = Control::Command12;
    face.focus = {Control::Command16};
    return face;
}

namespace {

// Typing into the unlocked boxes, with an OK and a Cancel button.
Face typingFace(Control ok, Control cancel)
{
    Face face;
    face.controls = constantControls() + captionedEntryBoxes();
    face.controls += {{ok}, {cancel}};
    face.tabOrder = entryBoxControls() + QList<Control>{ok, cancel};
    face.defaultButton = ok;
    face.cancelButton = cancel;
    face.focus = {Control::Text1};
    return face;
}

} // namespace

Face addFace()
{
    Face face = typingFace(Control::Command13, Control::Command14);
    face.controls.append({Control::Label14}); // "Number: " without a number
    return face;
}

Face correctFace()
{
    return typingFace(Control::Command19, Control::Command20);
}
