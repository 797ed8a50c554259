#pragma once

#include "ui/main/Face.h"

struct AppState;

// The faces of the modes that work on the open list.
Face enterFace(const AppState& state); // browsing, with Add, Correct, Delete, Sort and Mix
Face addFace();                        // typing a new entry
Face correctFace();                    // changing the entry on display
