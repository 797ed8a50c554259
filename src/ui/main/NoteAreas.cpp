/*
 * Builds the places where a note may stand from the geometry of the controls visible now. Two
 * columns inside the client area come from freeColumn and are mapped to global coordinates. A
 * third strip lies under the window's frame.
 */
#include "NoteAreas.h"

#include "Form1.h"
#include "ui/toolkit/NoteBubble.h"

#include "ui/toolkit/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

QList<QRect> noteAreas(const Form1& form)
{
    const QWidget* client = form.clientArea();
    // The gap kept around each area is one percent of the client width, but at least 4 pixels: 600
    // wide gives 6, 300 wide gives 4.
    const int margin = std::max(4, client->width() / 100);
    QList<QRect> shown;
    for (QWidget* control : form.controls()) {
        if (control->isVisible())
            shown << control->geometry();
    }
    // Only the top-left corner is mapped to global coordinates; the size stays as it is.
    const auto global = [client](const QRect& r) {
        return QRect(client->mapToGlobal(r.topLeft()), r.size());
    };
    const int bottom = client->height() - 1 - margin;

    QList<QRect> areas;
    // The phrases box and its caption, which may be the wider of the two.
    const int phrasesRight = std::max(form.Text7->geometry().right(), form.Label8->geometry().right());
    areas << global(freeColumn(phrasesRight + 1 + margin,
                               client->width() - 1 - margin,
                               form.Image5->geometry().bottom() + 1 + margin, bottom, shown,
                               margin));
    // The second column starts below the lowest shown control that overlaps the entry boxes'
    // column horizontally, even if that control is wider than the column.
    const QRect column = form.Text1->geometry();
    int lowest = column.bottom();
    for (const QRect& r : shown) {
        if (r.left() <= column.right() && r.right() >= column.left())
            lowest = std::max(lowest, r.bottom());
    }
    areas << global(freeColumn(column.left(), column.right(), lowest + 1 + margin, bottom, shown,
                               margin));
    const QRect frame = form.frameGeometry();
    // Placed under the whole window frame, as wide as the entry column and as tall as the frame,
    // so it may reach past the screen.
    areas << QRect(global(column).left(), frame.bottom() + 1 + margin, column.width(),
                   frame.height());
    return areas;
}
