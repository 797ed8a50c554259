/*
 * Keeps the main window at the layout's proportions. Each resize, state change, show or move of
 * the form reads the outer size in twips and runs computeMainLayout. When the layout changed the
 * size, the window is resized to match, and every control's place, size and font is then set. The
 * twips size last asked for is kept so that pixel rounding does not make it drift, and it is asked
 * for again once the real frame is known. The last normal size is kept to return to after
 * maximizing or minimizing.
 */
#include "MainWindowSizer.h"

#include "Form1.h"
#include "ui/toolkit/OuterSize.h"
#include "ui/toolkit/TallScripts.h"
#include "ui/toolkit/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindowStateChangeEvent>

MainWindowSizer::MainWindowSizer(Form1& form) : QObject(&form), m_form(form)
{
    m_form.installEventFilter(this);
}

double MainWindowSizer::dpi() const
{
    return m_form.logicalDpiY();
}

WindowState MainWindowSizer::windowState() const
{
    const Qt::WindowStates state = m_form.windowState();
    if (state & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return WindowState::Maximized;
    return WindowState::Normal;
}

QSizeF MainWindowSizer::outerSize() const
{
    const QSize pixels = m_form.frameGeometry().size();
    const double d = dpi();
    // At 96 dpi, 9620 twips is 641⅓ pixels, so reading the size back from whole pixels would lose
    // a few twips. While the pixels still match, the figure asked for is returned.
    if (m_requested.isValid() && pixels.width() == Twips::toWholePixels(m_requested.width(), d) &&
        pixels.height() == Twips::toWholePixels(m_requested.height(), d))
        return m_requested;
    return {Twips::fromPixels(pixels.width(), d), Twips::fromPixels(pixels.height(), d)};
}

QSize MainWindowSizer::frameExtent() const
{
    // What the window manager adds outside the client area.
    return m_form.frameGeometry().size() - m_form.geometry().size();
}

void MainWindowSizer::setOuterSize(double width, double height)
{
    m_requested = QSizeF(width, height);
    const QSize frame = frameExtent();
    m_frameAtRequest = frame;
    const double d = dpi();
    // The frame is taken off because resize sets only the client size.
    m_form.resize(Twips::toWholePixels(width, d) - frame.width(),
                  Twips::toWholePixels(height, d) - frame.height());
}

void MainWindowSizer::restoreNormalSize()
{
    if (!m_normalSize.isValid())
        return;
    const double d = dpi();
    m_restoring = true;
    // The size just before the restore, which may still be reported for a while, so that it is not
    // taken for a new choice.
    m_staleClient = m_form.size();
    m_restoreClient =
        QSize(Twips::toWholePixels(m_normalSize.width(), d) - m_normalFrame.width(),
              Twips::toWholePixels(m_normalSize.height(), d) - m_normalFrame.height());
    m_requested = m_normalSize;
    m_frameAtRequest = m_normalFrame;
    m_form.resize(m_restoreClient);
}

bool MainWindowSizer::waitingForRestore()
{
    if (!m_restoring)
        return false;
    const QSize client = m_form.size();
    const bool arrived = client == m_restoreClient && frameExtent() == m_normalFrame;
    const bool changedSince = client != m_restoreClient && client != m_staleClient;
    // The wait ends when the state leaves Normal, when the asked-for client size arrives with the
    // normal frame, or when some third size turns up.
    if (windowState() != WindowState::Normal || arrived || changedSince)
        m_restoring = false;
    return m_restoring;
}

void MainWindowSizer::layoutMainWindow()
{
    // During the wait, the controls are laid out at the stored normal size and the window itself
    // is left alone.
    if (waitingForRestore()) {
        applyControls(computeMainLayout(m_normalSize.width(), m_normalSize.height(),
                                        WindowState::Normal, lineBoxMinimum()));
        return;
    }
    // The frame has changed since the size was set, for example on first show, so the same outer
    // size is set again to fit it.
    if (m_requested.isValid() && frameExtent() != m_frameAtRequest &&
        windowState() == WindowState::Normal)
        setOuterSize(m_requested.width(), m_requested.height());
    const QSizeF size = outerSize();
    const WindowState state = windowState();
    const MainLayout layout =
        computeMainLayout(size.width(), size.height(), state, lineBoxMinimum());
    // May raise a nested resize at once; the nested run finds the size
    // within its limits, and nothing here is spoilt by it.
    if (state == WindowState::Normal && QSizeF(layout.width, layout.height) != size)
        setOuterSize(layout.width, layout.height);
    if (state == WindowState::Normal) {
        // Only the normal state's size and frame are kept for coming back to.
        m_normalSize = QSizeF(layout.width, layout.height);
        m_normalFrame = frameExtent();
    }
    applyControls(layout);
}

LineBoxMinimum MainWindowSizer::lineBoxMinimum()
{
    return [this](double fontSize) {
        // The measurement is cached and is only redone when the font size or the resolution
        // changes.
        if (fontSize != m_minimumFontSize || dpi() != m_minimumDpi) {
            // Every one-line box has the same font and frame as the first.
            QFont font = m_form.Text1->font();
            font.setPointSizeF(fontSize);
            m_minimumFontSize = fontSize;
            m_minimumDpi = dpi();
            m_minimumHeight = lineBoxHeight(*m_form.Text1, font);
        }
        // Half a pixel more, so that rounding the box's edges to whole
        // pixels leaves it no lower.
        return Twips::fromPixels(m_minimumHeight + 0.5, dpi());
    };
}

void MainWindowSizer::applyControls(const MainLayout& layout)
{
    const double d = dpi();
    auto px = [d](double twips) { return Twips::toWholePixels(twips, d); };
    for (const ControlPlacement& p : layout.controls) {
        QWidget* widget = m_form.control(p.control);
        if (p.fontSize) {
            QFont font = widget->font();
            font.setPointSizeF(*p.fontSize);
            widget->setFont(font);
        }
        if (p.width && p.height) {
            // Each edge is converted on its own, and the size is the difference between them.
            // Neighbouring controls whose twips edges meet then also meet in pixels.
            widget->setGeometry(px(*p.left), px(*p.top), px(*p.left + *p.width) - px(*p.left),
                                px(*p.top + *p.height) - px(*p.top));
        } else {
            // Labels have no size in the layout: they are only moved, and then sized to their
            // text.
            widget->move(px(*p.left), px(*p.top));
            if (auto* label = qobject_cast<QLabel*>(widget))
                label->adjustSize(); // labels size themselves to their text
        }
    }
    // Sent after every control has been placed.
    emit laidOut();
}

void MainWindowSizer::placeDialog(QWidget& dialog, double width, double height) const
{
    const QSizeF main = outerSize();
    const DialogPlacement p = ::placeDialog(main.width(), main.height(), width, height);
    const double d = dpi();
    // The figures are outer sizes; until the dialog's own frame is known,
    // the main window's tells what the window manager draws around a window.
    new OuterSizeKeeper(dialog,
                        QSize(Twips::toWholePixels(p.width, d), Twips::toWholePixels(p.height, d)),
                        frameExtent());
    // The dialog is placed by its own outer size and centred within the main window's outer size,
    // measured from the screen's corner.
    dialog.move(Twips::toWholePixels(p.left, d), Twips::toWholePixels(p.top, d));
}

bool MainWindowSizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_form)
        return false;
    if (event->type() == QEvent::WindowStateChange) {
        // Back from maximized or minimized: to the size it had before, not
        // to one made from the maximized size still reported for a moment.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const Qt::WindowStates away =
            Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
        // The restore runs only on leaving maximized, minimized or full screen for the normal
        // state.
        if ((change->oldState() & away) && windowState() == WindowState::Normal)
            restoreNormalSize();
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange ||
        event->type() == QEvent::Show || event->type() == QEvent::Move)
        layoutMainWindow();
    // The form still gets every event.
    return false;
}
