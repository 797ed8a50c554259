#pragma once

#include <QLabel>
#include <QRect>
#include <QTimer>

// A short note in a tooltip's colours that the program places itself, on a
// free part of a window, wrapped to the width it is given; it goes by itself
// after a while. (Qt's own tooltips choose their width and stand below the
// pointer or a widget, over whatever is there.)
class NoteBubble : public QLabel {
public:
    NoteBubble();

    // Shows `text` for `milliseconds` in the first of `areas` (global
    // coordinates) that holds it wrapped to the area's width, at its top
    // left; in the last one when none does.
    void showNote(const QString& text, const QList<QRect>& areas, int milliseconds);

private:
    QTimer m_hide;
};

// The free area of a window for a note: the column from `left` to `right`,
// from `top` down to the first of `shown` that reaches into that column
// (or to `bottom`); all in one coordinate system, with `margin` kept to the
// controls around it.
QRect freeColumn(int left, int right, int top, int bottom, const QList<QRect>& shown, int margin);
