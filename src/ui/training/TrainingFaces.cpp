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
    face.controls = {{QStringLiteral("Image5")},  {QStringLiteral("Label2")},
                     {QStringLiteral("Label3")},  {QStringLiteral("Label13")},
                     {QStringLiteral("Label14")}, {QStringLiteral("Text8")},
                     {QStringLiteral("Image1")},  {QStringLiteral("Image2")}};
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
const QStringList askingButtons{QStringLiteral("Command23"), QStringLiteral("Command22"),
                                QStringLiteral("Command21")};

} // namespace

Face learnFace(const LearnSelection& selection)
{
    Face face;
    face.controls = {{QStringLiteral("Image5")},
                     {QStringLiteral("Command11"), true, Enabled::when(selection, canMoveOn)},
                     {QStringLiteral("Command17")},
                     {QStringLiteral("HScroll1")},
                     {QStringLiteral("HScroll2")},
                     {QStringLiteral("Label14")}};
    face.controls += captionedEntryBoxes();
    face.lockedBoxes = entryBoxNames();
    // Row by row: the seconds above the time button, Exit below, then the
    // position at the bottom.
    face.tabOrder = {QStringLiteral("HScroll2"), QStringLiteral("Command11"),
                     QStringLiteral("Command17"), QStringLiteral("HScroll1")};
    // Esc leaves learn mode, as it leaves every other mode; Enter presses
    // only the button that has the focus.
    face.cancelButton = QStringLiteral("Command17");
    face.focus = {QStringLiteral("Command17")};
    face.priorityMenu = PriorityMenu::Shown;
    return face;
}

Face askingFace(const QuestionRun& run)
{
    Face face = runFace();
    face.controls +=
        {{QStringLiteral("Command23"), true, Enabled::when(run, canAsk)},
         {QStringLiteral("Command22")},
         {QStringLiteral("Command21")},
         {.name = QStringLiteral("Image4"), .shownWhen = Enabled::when(run, rightMarkShown)},
         {.name = QStringLiteral("Image3"), .shownWhen = Enabled::when(run, wrongMarkShown)}};
    face.lockedBoxes = entryBoxNames() << QStringLiteral("Text8");
    face.tabOrder = askingButtons;
    // Enter presses the focused button, Ask while a word is left; Esc drops the run.
    face.defaultButton = QStringLiteral("Command21");
    face.cancelButton = QStringLiteral("Command22");
    face.focus = {QStringLiteral("Command23"), QStringLiteral("Command21")};
    return face;
}

Face answeringFace(const QuestionRun& run)
{
    Face face = runFace();
    // Ask stays hidden, disabled as soon as the word asked is the last.
    face.controls += {{QStringLiteral("Command27")},
                      {QStringLiteral("Command23"), false, Enabled::when(run, canAsk)}};
    face.lockedBoxes = entryBoxNames();
    face.tabOrder = {QStringLiteral("Text8"), QStringLiteral("Command27")};
    face.emptiedTexts = entryBoxNames() << QStringLiteral("Text8");
    // Enter and Esc both confirm the answer as typed.
    face.defaultButton = QStringLiteral("Command27");
    face.cancelButton = QStringLiteral("Command27");
    face.focus = {QStringLiteral("Text8")};
    return face;
}

Face amendingFace(const QuestionRun& run)
{
    Face face = askingFace(run);
    face.lockedBoxes = {QStringLiteral("Text8")};
    face.tabOrder = entryBoxNames() + askingButtons;
    // Neither Enter nor Esc in a box being corrected ends the run: that
    // would drop the correction not yet stored. Enter does nothing there (a
    // focused button still takes it); Esc gives up the correction.
    face.defaultButton.clear();
    face.cancelButton.clear();
    face.focus = {QStringLiteral("Text1")};
    return face;
}
