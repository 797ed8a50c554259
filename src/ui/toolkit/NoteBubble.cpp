/*
 * Shows a note as a tooltip-styled label of its own, sized to the first given area its wrapped
 * text fits and hidden by a single-shot timer; freeColumn measures such an area below a point of a
 * window.
 */
#include "NoteBubble.h"

#include <QToolTip>

NoteBubble::NoteBubble() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("Note"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(4);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
}

void NoteBubble::showNote(const QString& text, const QList<QRect>& areas, int milliseconds)
{
    if (areas.isEmpty())
        return;
    setText(text);
    setAccessibleName(text);
    QRect area = areas.last();
    for (const QRect& candidate : areas) {
        // A word-wrapped label's heightForWidth is the height its text needs at that width.
        if (candidate.width() > 0 && heightForWidth(candidate.width()) <= candidate.height()) {
            area = candidate;
            break;
        }
    }
    const int width = std::max(area.width(), 1);
    setFixedWidth(width);
    setFixedHeight(heightForWidth(width));
    move(area.topLeft());
    show();
    raise();
    m_hide.start(milliseconds);
}

QRect freeColumn(int left, int right, int top, int bottom, const QList<QRect>& shown, int margin)
{
    int end = bottom;
    for (const QRect& control : shown) {
        const bool inColumn = control.left() <= right && control.right() >= left;
        // Each control across the column that ends below top pulls the end up: top 10, bottom 300
        // and a control at 120 with margin 8 give a bottom of 111.
        if (inColumn && control.bottom() >= top && control.top() - margin < end)
            end = control.top() - margin;
    }
    return QRect(QPoint(left, top), QPoint(right, std::max(top, end - 1)));
}
