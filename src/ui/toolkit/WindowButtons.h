#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

class QWidget;

// A default button (Enter) and a cancel button (Esc) for a window that is not
// a dialog, as dialogs have them:
// - Enter clicks the focused button when a button has the focus, otherwise
//   the default button when it is visible and enabled; in a multi-line text
//   box without either it does nothing; the button Enter would press is
//   drawn as the default one;
// - Esc clicks the cancel button when it is visible and enabled, and is
//   announced by escapeWithoutCancel() when the window has none;
// - in a multi-line text box Ctrl+Enter types the line break, since Enter
//   belongs to the default button.
class WindowButtons : public QObject {
    Q_OBJECT

public:
    explicit WindowButtons(QWidget* window);

    void setDefaultButton(QPushButton* button);
    void setCancelButton(QPushButton* button);
    QPushButton* defaultButton() const { return m_default; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void escapeWithoutCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markEnterTarget();

    QWidget* m_window;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
    QPointer<QPushButton> m_marked; // drawn as the default
};
