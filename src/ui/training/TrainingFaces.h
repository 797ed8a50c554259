#pragma once

#include "ui/main/Face.h"

struct LearnSelection;
struct QuestionRun;

// The faces of the training modes. Their rules read the selection or run
// they are given, which the mode's controller keeps; the mode owner asks
// them only while that controller lives.

// Learn mode: the selection's entry, read-only, with the position and
// seconds scroll bars, the time button, Exit and the Priority menu.
Face learnFace(const LearnSelection& selection);

// The three faces of a question run.
Face askingFace(const QuestionRun& run);    // between words: Ask, Cancel, Exit
Face answeringFace(const QuestionRun& run); // a word asked: the answer box and OK
Face amendingFace(const QuestionRun& run); // asking, with the entry just judged open for correction
