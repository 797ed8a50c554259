#pragma once

#include <QLabel>

// The window's labels size themselves to their text: a label whose text
// changes takes the size of the new text at once.
inline void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

// A label showing a bare count whose meaning only its place on the window
// tells: screen readers read the meaning with the count ("Right answers: 2"),
// or the meaning alone while the label is empty.
inline void setCountText(QLabel* label, const QString& meaning, const QString& count)
{
    setLabelText(label, count);
    label->setAccessibleName(count.isEmpty() ? meaning : meaning + QStringLiteral(": ") + count);
}
