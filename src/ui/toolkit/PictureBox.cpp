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

void PictureBox::setKeepsAspect(bool keeps)
{
    m_keepsAspect = keeps;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(keeps);
    setSizePolicy(policy);
    updateGeometry();
}

int PictureBox::heightForWidth(int width) const
{
    const QSize size = m_renderer->defaultSize();
    return size.isEmpty() ? width : width * size.height() / size.width();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, rect());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}
