/*
 * Draws an SVG resource through a renderer the widget owns, over its whole rectangle or, with
 * aspect kept, a centred fitted one. A double-click only sets a flag; the next release emits
 * doubleClicked and clears it.
 */
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(resource, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize PictureBox::sizeHint() const
{
    return m_renderer->defaultSize();
}

int PictureBox::heightForWidth(int width) const
{
    const QSize size = m_renderer->defaultSize();
    // Scales the picture's default size, truncating: a 200×100 picture at width 300 gives 150; a
    // picture without a size is square.
    return size.isEmpty() ? width : width * size.height() / size.width();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (m_keepsAspect && !m_renderer->defaultSize().isEmpty()) {
        // As large as fits, centred, in the picture's own proportions.
        const QSizeF fitted =
            QSizeF(m_renderer->defaultSize()).scaled(area.size(), Qt::KeepAspectRatio);
        // For example, a 200×100 picture in a 300×300 box fits to 300×150, drawn from y 75.
        area = QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    m_renderer->render(&painter, area);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    m_doubleClicked = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_doubleClicked) {
        m_doubleClicked = false;
        emit doubleClicked();
    }
}
