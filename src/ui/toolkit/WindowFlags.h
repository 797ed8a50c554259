#pragma once

#include <Qt>

// A dialog of fixed size with a title and a close box only. The customize
// hint makes window managers drop the minimize and maximize boxes they
// would otherwise draw for any window.
inline Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
           Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}
