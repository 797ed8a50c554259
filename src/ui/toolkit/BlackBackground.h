#pragma once

#include <QPalette>
#include <QWidget>

// The program's windows stand on black.
inline void setBlackBackground(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
