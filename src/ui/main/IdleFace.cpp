#include "IdleFace.h"

#include "model/AppState.h"

namespace {

// Something the file lacks: words, or a file whose words were all deleted.
bool isSaveable(const AppState& s)
{
    return !s.isSaved && vocabularyOpen(s);
}

} // namespace

Face idleFace(const AppState& state)
{
    using enum Control;
    Face face;
    face.controls = {
        {Command1},
        {Command3, true, Enabled::when(state, hasWords)},
        {Command4},
        {Command5, true, Enabled::when(state, isSaveable)},
        {Command6, true, Enabled::when(state, vocabularyOpen)},
        {Command7, true, Enabled::when(state, hasWords)},
        {Command8},
        {Command9, true, Enabled::when(state, hasWords)},
        {Command10, true, Enabled::when(state, vocabularyOpen)},
        {Command11, false, Enabled::never},
        {Command26, true, Enabled::when(state, vocabularyOpen)},
        {Image5},
    };
    // Row by row as the buttons stand on the window, left to right.
    face.tabOrder = {Command26, Command5, Command4, Command3,  Command6,
                     Command8,  Command7, Command9, Command10, Command1};
    face.emptiedTexts = {Label14};
    face.defaultButton = Command4;
    face.cancelButton = Command1;
    face.focus = {Command8};
    face.priorityMenu = PriorityMenu::Hidden;
    return face;
}
