#pragma once

#include "MainLayout.h"

#include <QObject>
#include <QSizeF>

class Form1;
class QWidget;

// Runs the proportional layout on the real window: reads its outer size in
// twips, keeps the minimum height and the proportion, and places, sizes and
// sets the fonts of the controls. Runs again on every resize.
class MainWindowSizer : public QObject {
    Q_OBJECT

public:
    explicit MainWindowSizer(Form1& form);

    // Sets the window's outer size (frame, title and menu bar included).
    void setOuterSize(double width, double height);
    QSizeF outerSize() const; // twips
    WindowState windowState() const;
    double dpi() const;

    void layoutMainWindow();

    // Places a dialog of fixed size (twips) centred on the main window's size.
    void placeDialog(QWidget& dialog, double width, double height) const;

signals:
    // The controls have just been placed and sized afresh: what sits among
    // them without being one of them places itself again.
    void laidOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyControls(const MainLayout& layout);
    // The height the one-line boxes need for every script, remembered for
    // the last font size and resolution asked (every box of a layout has
    // the same).
    LineBoxMinimum lineBoxMinimum();
    double m_minimumFontSize = 0;
    double m_minimumDpi = 0;
    int m_minimumHeight = 0;
    QSize frameExtent() const;

    Form1& m_form;
    // The size last set in twips. Pixels cannot hold every twips value, so
    // as long as the window still has that size in pixels, the twips figure
    // set is the one the layout reads back.
    QSizeF m_requested;
    // The frame the window had when that size was set. A frame is only known
    // once the window is shown; when it arrives, the outer size set before is
    // set again so that frame, title and menu bar fit inside it.
    QSize m_frameAtRequest;

    // The last size (twips) and frame of the normal state, to return to when
    // the window comes back from maximized or minimized.
    QSizeF m_normalSize;
    QSize m_normalFrame;
    // Coming back to the normal state: the window manager may report the
    // old size and the maximized frame for a while. Until the window has the
    // client size asked for and its normal frame, neither is taken for the
    // user's choice; a size that is neither old nor asked for ends the wait.
    bool m_restoring = false;
    QSize m_restoreClient;
    QSize m_staleClient;

    void restoreNormalSize();
    bool waitingForRestore();
};
