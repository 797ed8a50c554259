#pragma once

#include "Form3.h"
#include "WindowContext.h"
#include "ui/toolkit/Ticker.h"

#include <QObject>
#include <QPointer>

// Start-up, the start-up notice, leaving the program, the Help menu and the
// tick of Timer1 outside a learn run.
class MainController : public QObject {
    Q_OBJECT

public:
    static constexpr int noticeMilliseconds = 3000;
    static constexpr double startWidth = 9620; // twips
    static constexpr double startHeight = 7220;
    static inline const QString helpFile = QStringLiteral("Lexiprobe2.HLP");

    // `tickers` makes the start-up notice's timer.
    explicit MainController(const WindowContext& window, TickerFactory tickers = qtTickers());
    ~MainController() override; // a notice still up has no parent to take it along

    // The Load of the main window: idle controls, size and place, start
    // values, layout, then the start-up notice. The window stays hidden.
    void startUp();

    // The tick of the notice's timer: the notice goes, the main window comes.
    void endStartupNotice();

    void showAbout();
    void showHelp();

    Form3* startupNotice() const { return m_notice; }

signals:
    // The start-up notice stands on the screen (drawn once); the main window
    // is not shown yet.
    void noticeShown();
    // The start-up notice has gone and the main window is shown.
    void startUpEnded();

    // The user left the program; everything is to end now.
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool confirmLeaving();
    // Enter, Space or a click on the start-up notice ends it, as Esc and
    // its close box do.
    bool endsNotice(QObject* watched, QEvent* event);
    void onTimer1Tick();

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    UiServices& m_ui;
    TickerFactory m_tickers;
    MainWindowSizer& m_sizer;
    ModeOwner& m_modes;
    QPointer<Form3> m_notice;
    bool m_noticeDrawn = false;
};
