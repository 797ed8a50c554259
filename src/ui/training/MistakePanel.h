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

// The mistake written into `document`: "Expected:" above each text expected,
// "You typed:" above the typed text (that of the nearest diff), each text
// a paragraph in its own reading direction. A character expected but not
// typed is bold on blue and underlined; one typed but not expected bold on
// orange with a wavy line below, as spelling mistakes are marked; so the
// marks tell apart without colour too.
void writeMistake(QTextDocument& document, const Mistake& mistake);

// The mistake as a screen reader reads it: "expected: la mesa; you typed:
// la messa", the texts expected joined by ", or ".
QString mistakeSentence(const Mistake& mistake);
