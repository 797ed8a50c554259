#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Keeps a fixed-size window's outer size (frame and title bar included) at a
// given figure. The frame a window manager gives is known only once the
// window is shown, and may change; each time it does, the inner size is set
// anew so that the outer size stays the figure.
class OuterSizeKeeper : public QObject {
    Q_OBJECT

public:
    // `guessedFrame` is used until the window's own frame is known, e.g. the
    // frame of another window of the program.
    OuterSizeKeeper(QWidget& window, QSize outer, QSize guessedFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QSize frame);

    QWidget& m_window;
    QSize m_outer;
    QSize m_frame;
};
