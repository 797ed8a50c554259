#pragma once

#include <QAction>
#include <QEvent>
#include <QPushButton>

// A menu item that stands for a button of the window: enabled exactly while
// the button is shown and enabled, whatever changes it, and choosing it
// presses the button, so it does exactly what the button does.
class ButtonItem : public QObject {
public:
    ButtonItem(QAction* item, QPushButton* button) : QObject(item), m_item(item), m_button(button)
    {
        button->installEventFilter(this);
        connect(item, &QAction::triggered, button, [button] {
            if (!button->isHidden() && button->isEnabled())
                button->click();
        });
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_button &&
            (event->type() == QEvent::EnabledChange || event->type() == QEvent::ShowToParent ||
             event->type() == QEvent::HideToParent))
            follow();
        return false;
    }

private:
    void follow() { m_item->setEnabled(!m_button->isHidden() && m_button->isEnabled()); }

    QAction* m_item;
    QPushButton* m_button;
};
