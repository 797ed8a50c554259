#pragma once

#include "Control.h"

#include <QList>

#include <functional>
#include <optional>

// The modes of the main window. The window is in exactly one at a time.
// A question run is in one of three: asking (between words), answering (a
// word asked, the answer being typed) and amending (asking, with the entry
// just judged unlocked for correction).
enum class Mode { Idle, Enter, Add, Correct, Learn, Asking, Answering, Amending };

// Whether a control of a face is enabled (or shown), asked each time the
// face is applied. A rule reads the state of the mode that made the face by
// reference: faces are applied only while the window's controllers live,
// never once they are gone.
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
    Control control;
    bool visible = true;
    EnabledRule enabled = {}; // none: always enabled
    // When set, a visible control is shown only while this holds.
    EnabledRule shownWhen = {};

    bool isEnabled() const { return !enabled || enabled(); }
    bool shown() const { return visible && (!shownWhen || shownWhen()); }
};

// The entry boxes with their field captions, shown.
inline QList<ControlFace> captionedEntryBoxes()
{
    QList<ControlFace> shown;
    for (Control caption : {Control::Label12, Control::Label11, Control::Label10, Control::Label9,
                            Control::Label6, Control::Label7, Control::Label8})
        shown.append({caption});
    for (Control box : entryBoxControls())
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
    QList<Control> lockedBoxes;
    // The controls Tab moves through, in this order; the other shown
    // controls take the focus by click only.
    QList<Control> tabOrder;
    // Labels and boxes whose text the face empties.
    QList<Control> emptiedTexts;
    std::optional<Control> defaultButton; // Enter; none: only a focused button takes it
    std::optional<Control> cancelButton;  // Esc; none: Esc presses no button
    // The control that has the focus once the face is on: the first of
    // these that is shown and enabled.
    QList<Control> focus;
    PriorityMenu priorityMenu = PriorityMenu::Hidden;

    const ControlFace* find(Control control) const
    {
        for (const ControlFace& c : controls) {
            if (c.control == control)
                return &c;
        }
        return nullptr;
    }
    // Every control the face mentions, once each, for checks of the table.
    QList<Control> mentioned() const
    {
        QList<Control> listed;
        for (const ControlFace& c : controls)
            listed << c.control;
        listed << lockedBoxes << tabOrder << emptiedTexts << focus;
        for (const std::optional<Control>& button : {defaultButton, cancelButton}) {
            if (button)
                listed << *button;
        }
        QList<Control> once;
        for (Control c : std::as_const(listed)) {
            if (!once.contains(c))
                once << c;
        }
        return once;
    }
};
