#pragma once

#include "Face.h"

#include <QHash>
#include <QObject>

#include <functional>

struct AppState;
class Form1;
class QPushButton;

// Knows which mode the main window is in, switches between modes and applies
// each mode's face. Every mode's controller registers its face here; the
// commands report what happened and the controllers switch the mode.
class ModeOwner : public QObject {
    Q_OBJECT

public:
    // Starts in idle mode, with the idle face registered (not yet applied).
    ModeOwner(Form1& form, const AppState& state);

    Mode current() const { return m_mode; }

    void setFace(Mode mode, const Face& face);
    const Face* face(Mode mode) const;

    // Puts the window into `mode`: applies its face, focus included.
    void switchTo(Mode mode);
    // The same without the focus step, for the window before it is shown.
    void prepare(Mode mode);
    // Gives the focus to the current face's focus control.
    void giveFocus();
    // Applies the current face's enabled and shown rules again after the
    // state changed under it.
    void refresh();
    // After a save that failed and was reported: the current face, and
    // "Save" enabled exactly when the list is unsaved.
    void refreshAfterFailedSave();

    // Asked before the window closes in `mode`: false keeps it open, in the
    // mode it is in. A mode holding typed words asks the user there.
    void setCloseCheck(Mode mode, std::function<bool()> check);
    // True when the current mode has no check, or its check lets go.
    bool mayClose() const;

signals:
    void modeChanged(Mode mode);

private:
    void apply(Mode mode, bool withFocus);
    void applyPriorityMenu(PriorityMenu menu);
    // Shows and enables the face's controls as its rules say now.
    void applyRules(const Face& face);
    // A face's default or cancel button; nullptr for none.
    QPushButton* button(std::optional<Control> control) const;

    Form1& m_form;
    const AppState& m_state;
    Mode m_mode = Mode::Idle;
    QHash<Mode, Face> m_faces;
    QHash<Mode, std::function<bool()>> m_closeChecks;
};
