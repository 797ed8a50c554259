#pragma once

#include "ui/main/Face.h"

#include <QObject>

class QAction;
struct AppState;
class Form1;
class ModeOwner;

// Learn mode's face: the selection's entry, read-only, with the position and
// seconds scroll bars, the time button, Exit and the Priority menu.
Face learnFace();

// Learn mode: the words of one priority (or all) one at a time, paged with
// HScroll1 or by the slide show of Timer1, one word every 1 to 30 seconds
// (HScroll2), started and paused with the time button Command11, whose
// caption says which: "&Time - 5" standing, "&Break - 5" running.
class LearnController : public QObject {
    Q_OBJECT

public:
    LearnController(Form1& form, AppState& state, ModeOwner& modes);

    void startLearning();
    void choosePriority(QAction* item);
    void toggleSlideShow();
    void leave();

private:
    void applyPrioritySelection();
    void showLearnEntry();
    void onScrolled(int position);
    void onSecondsChanged(int seconds);
    void onTick();
    void setTimeCaption();
    void standStill(); // the show stopped, at 5 seconds, "&Time - 5"
    QList<QAction*> menuItems() const; // Priority1..Priority5, AllPriorities

    Form1& m_form;
    AppState& m_state;
    ModeOwner& m_modes;
    bool m_running = false;
};
