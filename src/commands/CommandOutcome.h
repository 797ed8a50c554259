#pragma once

// What became of a file command, so that the window can take the face that
// follows it. The commands never set the window's face themselves.
enum class CommandOutcome {
    // Declined at a question or cancelled in a dialog before anything
    // changed: the window keeps its face.
    Kept,
    // The command ran to its end (or to the reported end of a failed Load):
    // the window returns to idle mode.
    Ended,
    // A save failed and was reported; the command stopped there. The window
    // keeps its mode; the list is unsaved, so "Save" must be offered.
    SaveFailed,
};
