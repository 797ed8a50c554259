#pragma once

#include <QKeyEvent>
#include <QScrollBar>

// A horizontal scroll bar whose keys move the slider the way a reader pages:
// Right and Page Down forward, Left and Page Up back. Qt's own scroll bars
// take their key directions from a view's scrolling, where the arrows and
// the page keys cannot both point this way.
class ForwardScrollBar : public QScrollBar {
public:
    explicit ForwardScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
    {
        setInvertedControls(false); // the arrow keys
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (event->key() == Qt::Key_PageDown) {
                triggerAction(SliderPageStepAdd);
                return;
            }
            if (event->key() == Qt::Key_PageUp) {
                triggerAction(SliderPageStepSub);
                return;
            }
        }
        QScrollBar::keyPressEvent(event);
    }
};
