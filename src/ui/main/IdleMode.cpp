/*
 * Puts the main window's controls straight into their idle state. It hides the priority menu and
 * clears its checks. A table built from the word count, whether a vocabulary is open and whether
 * it is saved decides which command buttons are shown and enabled. It then hides the labels, entry
 * boxes, scroll bars and pictures, and sets the cancel and default buttons; showIdleMode adds the
 * focus step.
 */
#include "IdleMode.h"

#include "Form1.h"
#include "model/AppState.h"
#include "ui/toolkit/WindowButtons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "ui/toolkit/PictureBox.h"

namespace {

struct ButtonState {
    QPushButton* button;
    bool visible;
    bool enabled;
};

} // namespace

void setIdleControls(Form1& form, const AppState& state)
{
    for (QAction* item : form.priorityItems()) {
        item->setEnabled(false);
        item->setChecked(false);
    }
    form.AllPriorities->setChecked(false);
    form.Priority->menuAction()->setVisible(false);

    const bool words = state.wordCount > 0;
    const bool open = vocabularyOpen(state);
    // Save needs both unsaved changes and an open vocabulary.
    const bool saveable = !state.isSaved && open;
    const ButtonState idle[] = {
        {form.Command1, true, true},    {form.Command2, false, true},
        {form.Command3, true, words},   {form.Command4, true, true},
        {form.Command5, true, saveable}, {form.Command6, true, open},
        {form.Command7, true, words},   {form.Command8, true, true},
        {form.Command9, true, words},   {form.Command10, true, open},
        {form.Command11, false, false}, {form.Command12, false, true},
        {form.Command13, false, true},  {form.Command14, false, true},
        {form.Command16, false, true},  {form.Command17, false, true},
        {form.Command19, false, true},  {form.Command20, false, true},
        {form.Command21, false, true},  {form.Command22, false, true},
        {form.Command23, false, true},  {form.Command24, false, true},
        {form.Command25, false, true},  {form.Command26, true, open},
        {form.Command27, false, true},  {form.Command31, false, true},
    };
    for (const ButtonState& s : idle) {
        s.button->setVisible(s.visible);
        // A hidden row that says enabled leaves the button's enabled state as it was: Command2
        // {false, true} is only hidden, while Command11 {false, false} is hidden and also
        // disabled.
        if (s.visible || !s.enabled)
            s.button->setEnabled(s.enabled);
    }

    for (QLabel* label : form.allLabels())
        label->hide();
    for (QWidget* box : form.entryBoxes())
        box->hide();
    form.Text8->hide();
    form.HScroll1->hide();
    form.HScroll2->hide();
    for (PictureBox* picture : {form.Image1, form.Image2, form.Image3, form.Image4})
        picture->hide();
    // Label14 is hidden by the loop above and also loses its text.
    form.Label14->clear();

    form.buttons->setCancelButton(form.Command1);
    form.buttons->setDefaultButton(form.Command4);
}

void showIdleMode(Form1& form, const AppState& state)
{
    setIdleControls(form, state);
    // The table makes Command8 visible and enabled, so the focus lands on a button that can act.
    form.Command8->setFocus();
}
