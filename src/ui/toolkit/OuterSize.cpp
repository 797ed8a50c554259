/*
 * Fixes a window's inner size at a target outer size less its frame: a guessed frame first, then
 * each different, non-empty frame measured on show, move or resize.
 */
#include "OuterSize.h"

#include <QEvent>
#include <QWidget>

OuterSizeKeeper::OuterSizeKeeper(QWidget& window, QSize outer, QSize guessedFrame)
    : QObject(&window), m_window(window), m_outer(outer)
{
    fit(guessedFrame);
    window.installEventFilter(this);
}

void OuterSizeKeeper::fit(QSize frame)
{
    m_frame = frame;
    m_window.setFixedSize(m_outer - frame);
}

bool OuterSizeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && m_window.isVisible() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Move ||
         event->type() == QEvent::Resize)) {
        // For example, an outer 820×640 around an inner 800×600 gives a frame of 20×40.
        const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
        if (frame != m_frame && !frame.isEmpty())
            fit(frame);
    }
    return false;
}
