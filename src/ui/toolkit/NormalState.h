#pragma once

class QWidget;

// Keeps a dialog of fixed size in the normal state. Some window managers put
// minimize and maximize boxes on every window, whatever it asks for; a modal
// dialog minimized that way would take the program out of sight, with
// nothing left on screen to bring it back. The dialog, and the window it
// belongs to, come back at once.
void keepNormalState(QWidget& dialog);
