#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The modes of the main window. The window is in exactly one at a time.
// A question run is in one of three: asking (between words), answering (a
// word asked, the answer being typed) and amending (asking, with the entry
// just judged unlocked for correction).
enum class Mode { Idle, Enter, Add, Correct, Learn, Asking, Answering, Amending };

// Whether a control of a face is enabled (or shown), asked each time the
// face is applied. A rule reads the state of the mode that made the face,
// which outlives the face.
using EnabledRule = std::function<bool()>;

namespace Enabled {
inline bool never()
{
    return false;
}
// A rule that asks `holds` about `state`, as it stands when the face is applied.
template <typename State> EnabledRule when(const State& state, bool (*holds)(const State&))
{
    return [&state, holds] { return holds(state); };
}
} // namespace Enabled

// One control's state in a face.
struct ControlFace {
    QString name;
    bool visible = true;
    EnabledRule enabled = {}; // none: always enabled
    // When set, a visible control is shown only while this holds.
    EnabledRule shownWhen = {};

    bool isEnabled() const { return !enabled || enabled(); }
    bool shown() const { return visible && (!shownWhen || shownWhen()); }
};

// The entry boxes Text1..Text7 in record order.
inline QStringList entryBoxNames()
{
    return {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"),
            QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6"),
            QStringLiteral("Text7")};
}

// The entry boxes with their field captions, shown.
inline QList<ControlFace> captionedEntryBoxes()
{
    QList<ControlFace> shown;
    for (const char* label :
         {"Label12", "Label11", "Label10", "Label9", "Label6", "Label7", "Label8"})
        shown.append({QLatin1String(label)});
    for (const QString& box : entryBoxNames())
        shown.append({box});
    return shown;
}

enum class PriorityMenu {
    Hidden, // hidden, its items disabled and unchecked
    Shown,  // shown; its items are set by the priority selection
};

// A mode's face: the state of the window's controls in that mode, as data.
// Applying a face hides every control it does not list.
struct Face {
    // The controls the face shows, and hidden ones whose enabled state it
    // states; in the order they are set.
    QList<ControlFace> controls;
    // Text boxes among the shown ones that are read-only; the other shown
    // boxes take typing.
    QStringList lockedBoxes;
    // The controls Tab moves through, in this order; the other shown
    // controls take the focus by click only.
    QStringList tabOrder;
    // Labels and boxes whose text the face empties.
    QStringList emptiedTexts;
    QString defaultButton; // Enter
    QString cancelButton;  // Esc
    // The control that has the focus once the face is on: the first of
    // these that is shown and enabled.
    QStringList focus;
    PriorityMenu priorityMenu = PriorityMenu::Hidden;

    const ControlFace* find(const QString& name) const
    {
        for (const ControlFace& c : controls) {
            if (c.name == name)
                return &c;
        }
        return nullptr;
    }
    // Every control name the face mentions, for checks of the table.
    QStringList names() const
    {
        QStringList all = lockedBoxes + tabOrder + emptiedTexts + focus;
        for (const ControlFace& c : controls)
            all << c.name;
        all << defaultButton << cancelButton;
        all.removeAll(QString());
        all.removeDuplicates();
        return all;
    }
};
