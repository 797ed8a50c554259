/*
 * Puts a dialog back in the normal state whenever it is minimized or maximized. A keeper object, a
 * child of the dialog, filters the dialog's window-state changes. One event-loop pass later it
 * unminimizes the owner's window, then shows and activates the dialog.
 */
#include "NormalState.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget& dialog) : QObject(&dialog), m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::WindowStateChange &&
            (m_dialog.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            // After the window manager has finished its own change.
            QTimer::singleShot(0, &m_dialog, [this] { restore(); });
        }
        // The event still goes on to the dialog unchanged.
        return false;
    }

private:
    void restore()
    {
        if (QWidget* owner = m_dialog.parentWidget(); owner && owner->window()->isMinimized())
            owner->window()->showNormal();
        m_dialog.setWindowState(Qt::WindowNoState);
        m_dialog.show();
        m_dialog.activateWindow();
    }

    QWidget& m_dialog;
};

} // namespace

void keepNormalState(QWidget& dialog)
{
    new NormalStateKeeper(dialog);
}
