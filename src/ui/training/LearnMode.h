#pragma once

#include "rules/PrioritySelection.h"
#include "ui/main/WindowContext.h"

#include <QObject>

class QAction;

// Learn mode: the words of one priority (or all) one at a time, paged with
// HScroll1 or by the slide show of Timer1, one word every 1 to 30 seconds
// (HScroll2), started and paused with the time button Command11, whose
// caption says which: "&Time - 5" standing, "&Break - 5" running.
class LearnController : public QObject {
    Q_OBJECT

public:
    explicit LearnController(const WindowContext& window);

    void startLearning();
    void choosePriority(QAction* item);
    void toggleSlideShow();
    void leave();

    const LearnSelection& selection() const { return m_selection; }

private:
    void applyPrioritySelection();
    void showLearnEntry();
    void onScrolled(int position);
    void onSecondsChanged(int seconds);
    void onTick();
    void setTimeCaption();
    // A word's time on display in the slide show: the seconds scroll bar's value.
    int seconds() const;
    void standStill();                 // the show stopped, at 5 seconds, "&Time - 5"
    QList<QAction*> menuItems() const; // Priority1..Priority5, AllPriorities

    static constexpr int startSeconds = 5;

    Form1& m_form;
    const AppState& m_state;
    ModeOwner& m_modes;
    LearnSelection m_selection;
    bool m_running = false;
};
