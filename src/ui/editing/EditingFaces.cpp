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
    return {{QStringLiteral("Image5")}, {QStringLiteral("Command11"), false, Enabled::never}};
}

} // namespace

Face enterFace(const AppState& state)
{
    Face face;
    face.controls = constantControls() + captionedEntryBoxes();
    face.controls += {
        {QStringLiteral("Command12")},
        {QStringLiteral("Command16"), true, Enabled::when(state, hasRoom)},
        {QStringLiteral("Command2"), true, Enabled::when(state, canReorder)},
        {QStringLiteral("Command24"), true, Enabled::when(state, canReorder)},
        {QStringLiteral("Command25"), true, Enabled::when(state, hasWords)},
        {QStringLiteral("Command31"), true, Enabled::when(state, hasWords)},
        {QStringLiteral("Label14")},
        {QStringLiteral("HScroll1")},
    };
    // The boxes can be read and copied from, not typed into, and Tab passes
    // them by; it goes down the column of buttons as they stand, then to
    // the scroll bar.
    face.lockedBoxes = entryBoxNames();
    face.tabOrder = {QStringLiteral("Command2"),  QStringLiteral("Command31"),
                     QStringLiteral("Command25"), QStringLiteral("Command24"),
                     QStringLiteral("Command16"), QStringLiteral("Command12"),
                     QStringLiteral("HScroll1")};
    face.defaultButton = QStringLiteral("Command12");
    face.cancelButton = QStringLiteral("Command12");
    face.focus = {QStringLiteral("Command16")};
    return face;
}

namespace {

// Typing into the unlocked boxes, with an OK and a Cancel button.
Face typingFace(const QString& ok, const QString& cancel)
{
    Face face;
    face.controls = constantControls() + captionedEntryBoxes();
    face.controls += {{ok}, {cancel}};
    face.tabOrder = entryBoxNames() + QStringList{ok, cancel};
    face.defaultButton = ok;
    face.cancelButton = cancel;
    face.focus = {QStringLiteral("Text1")};
    return face;
}

} // namespace

Face addFace()
{
    Face face = typingFace(QStringLiteral("Command13"), QStringLiteral("Command14"));
    face.controls.append({QStringLiteral("Label14")}); // "Number: " without a number
    return face;
}

Face correctFace()
{
    return typingFace(QStringLiteral("Command19"), QStringLiteral("Command20"));
}
