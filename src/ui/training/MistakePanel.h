#pragma once

#include "rules/Questioning.h"

#include <QObject>
#include <QRect>

class Form1;
class MainWindowSizer;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QWidget;

// After a wrong answer, what was expected beside what was typed, the
// characters that differ marked, with "Count as Right" below. While it is
// shown it takes the lower part of the phrases column, and the phrases box
// the part above, both placed again whenever the window lays out its
// controls.
class MistakePanel : public QObject {
    Q_OBJECT

public:
    MistakePanel(Form1& form, MainWindowSizer& sizer);

    QTextEdit* view;           // the texts compared, read-only
    QPushButton* countAsRight; // "Count as &Right"

    void show(const Mistake& mistake);
    void hide();
    bool isShown() const { return m_shown; }

    // Tab goes on from `previous` to the button while the panel is shown.
    void followInTabOrder(QWidget* previous);

private:
    void place();

    Form1& m_form;
    bool m_shown = false;
    QRect m_column; // the phrases box as the window last laid it out
};
