#pragma once

#include <QLabel>

// The window's labels size themselves to their text: a label whose text
// changes takes the size of the new text at once.
inline void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}
