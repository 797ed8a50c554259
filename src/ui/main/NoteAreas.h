#pragma once

#include <QList>
#include <QRect>

class Form1;

// Where a short note about the main window's boxes may stand without
// covering any control shown now, in global coordinates, best first: the
// column right of the phrases box below the banner, the strip below the
// entry boxes' column, and below the window.
QList<QRect> noteAreas(const Form1& form);
