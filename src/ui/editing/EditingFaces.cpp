#include "EditingFaces.h"

#include "model/AppState.h"

namespace {

bool hasWords(const AppState& s)
{
    return s.wordCount() > 0;
}

// A list holds at most as many words as a word file can.
bool hasRoom(const AppState& s)
{
    return s.wordCount() < AppState::maxWords;
}

bool canReorder(const AppState& s)
{
    return s.wordCount() > 2;
}

QStringList entryBoxes()
{
    return {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
            QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6"),
            QStringLiteral("Text7")};
}

QList<ControlFace> fieldCaptionsAndBoxes()
{
    QList<ControlFace> shown;
    for (const char* label :
         {"Label12", "Label11", "Label10", "Label9", "Label6", "Label7", "Label8"})
        shown.append({QLatin1String(label)});
    for (const QString& box : entryBoxes())
        shown.append({box});
    return shown;
}

// Shown in every mode; Command11 keeps the hidden, disabled state idle mode gave it.
QList<ControlFace> constantControls()
{
    return {{QStringLiteral("Image5")}, {QStringLiteral("Command11"), false, Enabled::never}};
}

} // namespace

Face enterFace()
{
    Face face;
    face.controls = constantControls() + fieldCaptionsAndBoxes();
    face.controls += {
        {QStringLiteral("Command12")},
        {QStringLiteral("Command16"), true, hasRoom},
        {QStringLiteral("Command2"), true, canReorder},
        {QStringLiteral("Command24"), true, canReorder},
        {QStringLiteral("Command25"), true, hasWords},
        {QStringLiteral("Command31"), true, hasWords},
        {QStringLiteral("Label14")},
        {QStringLiteral("HScroll1")},
    };
    // The boxes can be read and copied from, not typed into, and Tab passes
    // them by; it goes down the column of buttons as they stand, then to
    // the scroll bar.
    face.lockedBoxes = entryBoxes();
    face.tabOrder = {QStringLiteral("Command2"),  QStringLiteral("Command31"),
                     QStringLiteral("Command25"), QStringLiteral("Command24"),
                     QStringLiteral("Command16"), QStringLiteral("Command12"),
                     QStringLiteral("HScroll1")};
    face.defaultButton = QStringLiteral("Command12");
    face.cancelButton = QStringLiteral("Command12");
    face.focus = QStringLiteral("Command16");
    return face;
}

Face addFace()
{
    Face face;
    face.controls = constantControls() + fieldCaptionsAndBoxes();
    face.controls += {
        {QStringLiteral("Command13")},
        {QStringLiteral("Command14")},
        {QStringLiteral("Label14")},
    };
    face.tabOrder =
        entryBoxes() + QStringList{QStringLiteral("Command13"), QStringLiteral("Command14")};
    face.defaultButton = QStringLiteral("Command13");
    face.cancelButton = QStringLiteral("Command14");
    face.focus = QStringLiteral("Text1");
    return face;
}

Face correctFace()
{
    Face face;
    face.controls = constantControls() + fieldCaptionsAndBoxes();
    face.controls += {
        {QStringLiteral("Command19")},
        {QStringLiteral("Command20")},
    };
    face.tabOrder =
        entryBoxes() + QStringList{QStringLiteral("Command19"), QStringLiteral("Command20")};
    face.defaultButton = QStringLiteral("Command19");
    face.cancelButton = QStringLiteral("Command20");
    face.focus = QStringLiteral("Text1");
    return face;
}
