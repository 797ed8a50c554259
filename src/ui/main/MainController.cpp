/*
 * Runs the main window from start-up to exit. startUp lays out the still hidden window and shows a
 * parentless Form3 as a timed notice. The notice ends by its timer, by its closing, or by Enter,
 * Space or a click. endStartupNotice then shows the main window and lets the current mode place
 * the focus. The same event filter holds back the form's Close until the mode's close check and
 * the unsaved-words question agree, then closes help and emits programEnded.
 */
#include "MainController.h"

#include "Form1.h"
#include "Form3.h"
#include "MainWindowSizer.h"
#include "ModeOwner.h"
#include "commands/Messages.h"
#include "model/AppState.h"
#include "ui/toolkit/ModalDialog.h"
#include "ui/toolkit/UiServices.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

MainController::MainController(const WindowContext& window, TickerFactory tickers)
    : QObject(&window.form), m_form(window.form), m_state(window.state), m_dialogs(window.dialogs),
      m_ui(window.ui), m_tickers(std::move(tickers)), m_sizer(window.sizer), m_modes(window.modes)
{
    // The filter sees the form's Close before the window acts on it, so a close can still be
    // refused.
    m_form.installEventFilter(this);
    connect(m_form.Command1, &QPushButton::clicked, &m_form, &QWidget::close);
    connect(m_form.Exit, &QAction::triggered, &m_form, &QWidget::close);
    connect(m_form.About, &QAction::triggered, this, &MainController::showAbout);
    connect(m_form.Contents, &QAction::triggered, this, &MainController::showHelp);
    connect(m_form.Timer1, &Ticker::timeout, this, &MainController::onTimer1Tick);
}

MainController::~MainController()
{
    delete m_notice;
}

void MainController::startUp()
{
    m_modes.prepare(Mode::Idle);
    m_sizer.setOuterSize(startWidth, startHeight);
    m_form.move(0, 0);
    m_state.isSaved = true;
    m_sizer.layoutMainWindow();

    // With no parent, the destructor deletes a notice that is still up. WA_DeleteOnClose removes
    // it once it is closed, and the QPointer then reads null.
    m_notice = new Form3(m_tickers);
    m_notice->setAttribute(Qt::WA_DeleteOnClose);
    m_sizer.placeDialog(*m_notice, Form3::designWidth, Form3::designHeight);
    m_notice->Command1->hide();
    // Closing the notice early by its close box shows the main window at once.
    connect(m_notice, &QDialog::finished, this, &MainController::endStartupNotice);
    m_notice->installEventFilter(this);
    // Key presses and clicks go to the child under the focus or the mouse, not to the dialog, so
    // each child is filtered too.
    for (QWidget* part : m_notice->findChildren<QWidget*>())
        part->installEventFilter(this);
    m_notice->show();
    m_notice->Timer1->setInterval(noticeMilliseconds);
    m_notice->Timer1->setSingleShot(true);
    connect(m_notice->Timer1, &Ticker::timeout, this, &MainController::endStartupNotice);
    m_notice->Timer1->start();
}

void MainController::endStartupNotice()
{
    if (!m_notice)
        return;
    Form3* notice = m_notice;
    // Cleared before close(): the finished signal that close() sends runs endStartupNotice again,
    // and it stops at the null guard.
    m_notice = nullptr;
    notice->Timer1->stop();
    // The main window comes first so that no moment passes without a window.
    m_form.show();
    notice->close();
    notice->Command1->show();
    m_form.activateWindow();
    m_modes.giveFocus();
    emit startUpEnded();
}

void MainController::showAbout()
{
    auto* about = new Form3(m_tickers, &m_form);
    m_sizer.placeDialog(*about, Form3::designWidth, Form3::designHeight);
    showModal(*about, m_form);
    about->Command1->setFocus();
}

void MainController::showHelp()
{
    m_ui.showHelpContents(helpFile);
}

bool MainController::confirmLeaving()
{
    if (!hasWords(m_state) || m_state.isSaved)
        return true;
    // No is the default answer, so a plain Enter keeps the program open.
    return Messages::askYes(m_dialogs, QStringLiteral("Do you want to leave without saving?"),
                            Dialogs::Answer::No);
}

void MainController::onTimer1Tick()
{
    // Outside a learn run there is nothing to show next.
    if (m_modes.current() != Mode::Learn)
        m_form.Timer1->stop();
}

bool MainController::endsNotice(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!m_notice || !widget || widget->window() != m_notice)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // noticeShown is emitted only once. Being queued, it follows the paint that is now being
        // handled.
        if (!m_noticeDrawn) {
            m_noticeDrawn = true;
            // After this paint has reached the screen.
            QMetaObject::invokeMethod(this, &MainController::noticeShown, Qt::QueuedConnection);
        }
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys go on to the dialog; Esc closes it there, and finished then ends the notice.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        break;
    }
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    // Returning true swallows the event, so the child under it never acts on it.
    endStartupNotice();
    return true;
}

bool MainController::eventFilter(QObject* watched, QEvent* event)
{
    if (endsNotice(watched, event))
        return true;
    if (watched != &m_form || event->type() != QEvent::Close)
        return false;
    // The words typed in the current mode first, then the list.
    if (!m_modes.mayClose() || !confirmLeaving()) {
        // Ignoring the event and filtering it out keeps the window open.
        event->ignore();
        return true;
    }
    m_ui.closeHelp();
    event->accept();
    emit programEnded();
    // False lets the form go on and close with the event now accepted.
    return false;
}
