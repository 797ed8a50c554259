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
    Face face;
    face.controls = {
        {QStringLiteral("Command1")},
        {QStringLiteral("Command3"), true, Enabled::when(state, hasWords)},
        {QStringLiteral("Command4")},
        {QStringLiteral("Command5"), true, Enabled::when(state, isSaveable)},
        {QStringLiteral("Command6"), true, Enabled::when(state, vocabularyOpen)},
        {QStringLiteral("Command7"), true, Enabled::when(state, hasWords)},
        {QStringLiteral("Command8")},
        {QStringLiteral("Command9"), true, Enabled::when(state, hasWords)},
        {QStringLiteral("Command10"), true, Enabled::when(state, vocabularyOpen)},
        {QStringLiteral("Command11"), false, Enabled::never},
        {QStringLiteral("Command26"), true, Enabled::when(state, vocabularyOpen)},
        {QStringLiteral("Image5")},
    };
    // Row by row as the buttons stand on the window, left to right.
    face.tabOrder = {QStringLiteral("Command26"), QStringLiteral("Command5"),
                     QStringLiteral("Command4"),  QStringLiteral("Command3"),
                     QStringLiteral("Command6"),  QStringLiteral("Command8"),
                     QStringLiteral("Command7"),  QStringLiteral("Command9"),
                     QStringLiteral("Command10"), QStringLiteral("Command1")};
    face.emptiedTexts = {QStringLiteral("Label14")};
    face.defaultButton = QStringLiteral("Command4");
    face.cancelButton = QStringLiteral("Command1");
    face.focus = {QStringLiteral("Command8")};
    face.priorityMenu = PriorityMenu::Hidden;
    return face;
}
