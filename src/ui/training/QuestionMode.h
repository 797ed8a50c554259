#pragma once

#include "rules/ListEdits.h"
#include "rules/Questioning.h"
#include "ui/main/Face.h"
#include "ui/main/WindowContext.h"

#include <QObject>

class Form2;
class MistakePanel;
class QLabel;

// Question mode: the Question dialog prepares a run over a copy of the list;
// Ask shows one side of the next word of the chosen priority, OK judges the
// typed answer against the other side, counts it, moves the word's priority
// and shows the whole entry, which may then be corrected (Image1 unlocks it,
// Image2 stores it; F8 and F9 do the same from the keyboard). After a wrong
// answer the mistake is shown, typed beside expected, and "Count as Right"
// (Alt+R) forgives it until the next Ask. Exit keeps the run's changes,
// Cancel drops them.
class QuestionController : public QObject {
    Q_OBJECT

public:
    static constexpr Qt::Key unlockKey = Qt::Key_F8;
    static constexpr Qt::Key storeKey = Qt::Key_F9;

    explicit QuestionController(const WindowContext& window);
    ~QuestionController() override;

    // "Mix Vocabulary" takes its numbers from here: the clock, unless a
    // test sets another source.
    void setRandomSource(RandomSource source) { m_random = std::move(source); }

    // Opens the Question dialog (modal, not waited for); nullptr without words.
    Form2* openQuestionDialog();
    void acceptQuestionDialog(Form2& dialog);

    void ask();
    void confirmAnswer();
    void unlockCorrection();
    void storeCorrection();
    void giveUpCorrection();
    void countLastAnswerAsRight();
    void exitRun();
    void cancelRun();

    const QuestionRun& run() const { return m_run; }
    const MistakePanel& mistakePanel() const { return *m_mistake; }
    // "Lenient judging" above the answer box, shown through a run judged so.
    const QLabel* lenientMarker() const { return m_lenientMarker; }

    // Whether the Question dialog starts with lenient judging ticked: as it
    // was at the last OK, remembered in the settings.
    static bool lenientJudgingRemembered();

private:
    void showWordsLeft();
    void showCounts();
    void switchTo(Mode mode);
    void endRun();
    void showLenientMarker(Mode mode);
    void steadyCaretForLongAnswers();
    void placeLenientMarker();

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    const MainWindowSizer& m_sizer;
    ModeOwner& m_modes;
    RandomSource m_random = clockSeededRandom;
    QuestionRun m_run; // the run under way; empty between runs
    MistakePanel* m_mistake;
    QLabel* m_lenientMarker;
    int m_caretFlashTime = -1; // the blink set aside while the caret is steady
};
