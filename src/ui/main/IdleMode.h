#pragma once

struct AppState;
class Form1;

// Idle mode: the file, training and statistics commands, enabled as far as
// the open list allows; every other mode returns here.
void showIdleMode(Form1& form, const AppState& state);

// The same control states without the focus step, as the window has them
// before it is first shown.
void setIdleControls(Form1& form, const AppState& state);
