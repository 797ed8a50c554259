#pragma once

#include <QObject>
#include <QPointer>

struct AppState;
class Form1;
#include "Form3.h"
class MainWindowSizer;
class Toolkit;

// Start-up, the start-up notice, leaving the program, the Help menu and the
// idle tick of Timer1.
class MainController : public QObject {
    Q_OBJECT

public:
    static constexpr int noticeMilliseconds = 3000;
    static constexpr double startWidth = 9620; // twips
    static constexpr double startHeight = 7220;
    static inline const QString helpFile = QStringLiteral("Lexiprobe2.HLP");

    MainController(Form1& form, AppState& state, Toolkit& toolkit);
    ~MainController() override; // a notice still up has no parent to take it along

    // The Load of the main window: idle controls, size and place, start
    // values, layout, then the start-up notice. The window stays hidden.
    void startUp();

    // The tick of the notice's timer: the notice goes, the main window comes.
    void endStartupNotice();

    void showAbout();
    void showHelp();

    MainWindowSizer& sizer() { return *m_sizer; }
    Form3* startupNotice() const { return m_notice; }

signals:
    // The user left the program; everything is to end now.
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool confirmLeaving();
    void onTimer1Tick();

    Form1& m_form;
    AppState& m_state;
    Toolkit& m_toolkit;
    MainWindowSizer* m_sizer;
    QPointer<Form3> m_notice;
};
