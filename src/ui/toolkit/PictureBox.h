#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// A picture drawn from an SVG resource, stretched to the control's size so
// it stays crisp at any size and resolution. Double-clicks are reported once
// the button is let go, as a button reports its click, so that what they
// show (a tooltip, a box) is not swept away by the release.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(const QString& resource, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Keeps the picture's proportions, drawn as large as fits, centred.
    void setKeepsAspect(bool keeps) { m_keepsAspect = keeps; }
    // The height at which the picture fills `width`.
    int heightForWidth(int width) const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSvgRenderer* m_renderer;
    bool m_keepsAspect = false;
    bool m_doubleClicked = false; // reported at the release
};
