#pragma once

#include "Face.h"

struct AppState;

// Idle mode: the file, training and statistics commands, enabled as far as
// the open list allows; every other mode returns here.
Face idleFace(const AppState& state);
