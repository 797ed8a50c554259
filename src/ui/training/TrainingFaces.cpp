#include "TrainingFaces.h"

#include "rules/PrioritySelection.h"
#include "rules/Questioning.h"

namespace {

// The time button can start the slide show: a word follows the one shown.
bool canMoveOn(const LearnSelection& selection)
{
    return selection.canMoveOn();
}

// What every face of a run shows: the entry with its captions, the answer
// box, the counts, the words left and the two correction pictures.
Face runFace()
{
    Face face;
    face.controls = {{Control::Image5},  {Control::Label2}, {Control::Label3}, {Control::Label13},
                     {Control::Label14}, {Control::Text8},  {Control::Image1}, {Control::Image2}};
    face.controls += captionedEntryBoxes();
    return face;
}

// The mark of the judged answer on display: a tick or a lightning bolt.
bool rightMarkShown(const QuestionRun& run)
{
    return run.answerShown && run.lastAnswerRight;
}

bool wrongMarkShown(const QuestionRun& run)
{
    return run.answerShown && !run.lastAnswerRight;
}

// Ask, Cancel and Exit stand in a column, top to bottom.
const QList<Control> askingButtons{Control::Command23, Control::Command22, Control::Command21};

} // namespace

Face learnFace(const LearnSelection& selection)
{
    Face face;
    face.controls = {
        {Control::Image5},    {Control::Command11, true, Enabled::when(selection, canMoveOn)},
        {Control::Command17}, {Control::HScroll1},
        {Control::HScroll2},  {Control::Label14}};
    face.controls += captionedEntryBoxes();
    face.lockedBoxes = entryBoxControls();
    // Row by row: the seconds above the time button, Exit below, then the
    // position at the bottom.
    face.tabOrder = {Control::HScroll2, Control::Command11, Control::Command17, Control::HScroll1};
    // Esc leaves learn mode, as it leaves every other mode; Enter presses
    // only the button that has the focus.
    face.cancelButton = Control::Command17;
    face.focus = {Control::Command17};
    face.priorityMenu = PriorityMenu::Shown;
    return face;
}

Face askingFace(const QuestionRun& run)
{
    Face face = runFace();
    face.controls +=
        {{Control::Command23, true, Enabled::when(run, canAsk)},
         {Control::Command22},
         {Control::Command21},
         {.control = Control::Image4, .shownWhen = Enabled::when(run, rightMarkShown)},
         {.control = Control::Image3, .shownWhen = Enabled::when(run, wrongMarkShown)}};
    face.lockedBoxes = entryBoxControls() << Control::Text8;
    face.tabOrder = askingButtons;
    // Enter presses the focused button, Ask while a word is left; Esc drops the run.
    face.defaultButton = Control::Command21;
    face.cancelButton = Control::Command22;
    face.focus = {Control::Command23, Control::Command21};
    return face;
}

Face answeringFace(const QuestionRun& run)
{
    Face face = runFace();
    // Ask stays hidden, disabled as soon as the word asked is the last.
    face.controls +=
        {{Control::Command27}, {Control::Command23, false, Enabled::when(run, canAsk)}};
    face.lockedBoxes = entryBoxControls();
    face.tabOrder = {Control::Text8, Control::Command27};
    face.emptiedTexts = entryBoxControls() << Control::Text8;
    // Enter and Esc both confirm the answer as typed.
    face.defaultButton = Control::Command27;
    face.cancelButton = Control::Command27;
    face.focus = {Control::Text8};
    return face;
}

Face amendingFace(const QuestionRun& run)
{
    Face face = askingFace(run);
    face.lockedBoxes = {Control::Text8};
    face.tabOrder = entryBoxControls() + askingButtons;
    // Neither Enter nor Esc in a box being corrected ends the run: that
    // would drop the correction not yet stored. Enter does nothing there (a
    // focused button still takes it); Esc gives up the correction.
    face.defaultButton.reset();
    face.cancelButton.reset();
    face.focus = {Control::Text1};
    return face;
}
