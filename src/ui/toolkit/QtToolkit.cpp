/*
 * Implements the program's dialog and UI-service calls with Qt. Message boxes and file dialogs run
 * modally through exec, each under an arrow pointer that covers any busy cursor. Work runs on the
 * global thread pool while a local event loop waits for it. A busy depth counter drives the wait
 * cursor. The help viewer is made on first use, and key calls deliver synthesized press and
 * release events to the focused widget.
 */
#include "QtToolkit.h"

#include "HelpViewer.h"
#include "LanguagesDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

// Maps each answer to its QMessageBox button; showMessage compares exec's result with these to
// find the answer.
QMessageBox::StandardButton standardButton(Dialogs::Answer answer)
{
    switch (answer) {
    case Dialogs::Answer::Ok:
        return QMessageBox::Ok;
    case Dialogs::Answer::Cancel:
        return QMessageBox::Cancel;
    case Dialogs::Answer::Abort:
        return QMessageBox::Abort;
    case Dialogs::Answer::Retry:
        return QMessageBox::Retry;
    case Dialogs::Answer::Ignore:
        return QMessageBox::Ignore;
    case Dialogs::Answer::Yes:
        return QMessageBox::Yes;
    case Dialogs::Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The answers of each button set, in the order their buttons are added to the box.
QList<Dialogs::Answer> answersOf(Dialogs::Buttons buttons)
{
    using A = Dialogs::Answer;
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return {A::Ok};
    case Dialogs::Buttons::YesNo:
        return {A::Yes, A::No};
    case Dialogs::Buttons::YesNoCancel:
        return {A::Yes, A::No, A::Cancel};
    case Dialogs::Buttons::RetryCancel:
        return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

// The normal pointer for as long as a dialog is open, over any busy work
// around it; the busy pointer comes back when the dialog closes.
class NormalPointerWhileOpen {
public:
    // Overrides only while a wait cursor is on; override cursors stack, so restoring pops the
    // arrow and leaves the wait cursor in place.
    explicit NormalPointerWhileOpen(int busyDepth) : m_override(busyDepth > 0)
    {
        if (m_override)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointerWhileOpen()
    {
        if (m_override)
            QApplication::restoreOverrideCursor();
    }
    NormalPointerWhileOpen(const NormalPointerWhileOpen&) = delete;
    NormalPointerWhileOpen& operator=(const NormalPointerWhileOpen&) = delete;

private:
    bool m_override;
};

} // namespace

QtToolkit::QtToolkit(QWidget* parent) : m_parent(parent)
{
}

QtToolkit::~QtToolkit()
{
    delete m_help;
}

Dialogs::Answer QtToolkit::showMessage(const Message& message)
{
    // Question and Information get their own icons; any other icon shows as a warning.
    const QMessageBox::Icon icon = message.icon == Icon::Question      ? QMessageBox::Question
                                   : message.icon == Icon::Information ? QMessageBox::Information
                                                                       : QMessageBox::Warning;
    QMessageBox box(icon, message.title, message.text, QMessageBox::NoButton, m_parent);
    const QList<Answer> answers = answersOf(message.buttons);
    for (Answer answer : answers)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(message.defaultButton));
    // The escape button is the box's button for escapeAnswer of the set, so Esc ends the box with
    // that answer.
    box.setEscapeButton(box.button(standardButton(escapeAnswer(message.buttons))));
    const NormalPointerWhileOpen pointer(m_busyDepth);
    const int pressed = box.exec();
    // exec returns the pressed standard button's value; any other result falls back to the escape
    // answer.
    for (Answer answer : answers) {
        if (pressed == standardButton(answer))
            return answer;
    }
    return escapeAnswer(message.buttons);
}

QStringList QtToolkit::nameFilters(const QList<FileFilter>& filters)
{
    QStringList names;
    for (const FileFilter& filter : filters) {
        QString description = filter.description;
        // "*.*" means every file on the platform the filter text comes from;
        // here it would hide names without a dot.
        if (filter.pattern == QLatin1String("*.*"))
            description.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        names << description;
    }
    return names;
}

std::optional<QString> QtToolkit::runFileDialog(const FileDialog& request, bool save)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    const QStringList filters = nameFilters(request.filters);
    dialog.setNameFilters(filters);
    // value gives an empty name for a selectedFilter index out of range.
    const QString selected = filters.value(request.selectedFilter);
    dialog.selectNameFilter(selected);

    // A name typed without an extension gets the selected filter's, when it
    // has one alone: ".dat" with "Data Files", ".kvtml" with "KVTML Files".
    const QList<FileFilter>& given = request.filters;
    auto suffixFor = [&filters, &given](const QString& nameFilter) {
        // Finds the given filter by the place of its Qt name; an unknown name gives a default
        // filter, whose empty pattern yields no suffix.
        const QString pattern = given.value(int(filters.indexOf(nameFilter))).pattern;
        // "*.dat" gives "dat"; "*.dat *.txt" and "*.*" give none.
        const bool single = pattern.startsWith(QLatin1String("*.")) &&
                            !pattern.contains(QLatin1Char(' ')) && pattern != QLatin1String("*.*");
        return single ? pattern.mid(2) : QString();
    };
    if (save) {
        dialog.setDefaultSuffix(suffixFor(selected));
        // The suffix follows the filter the user picks; the references suffixFor captures live for
        // as long as exec runs.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, suffixFor](const QString& f) { dialog.setDefaultSuffix(suffixFor(f)); });
    }
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(request.fileName);
        // A relative proposal keeps the dialog's current folder and selects only its file name.
        if (proposed.isAbsolute())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    const NormalPointerWhileOpen pointer(m_busyDepth);
    // Cancel, or acceptance with nothing selected, gives no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtToolkit::chooseFileToOpen(const FileDialog& dialog)
{
    return runFileDialog(dialog, false);
}

std::optional<QString> QtToolkit::chooseFileToSave(const FileDialog& dialog)
{
    return runFileDialog(dialog, true);
}

std::optional<ListLanguages> QtToolkit::chooseLanguages(const ListLanguages& current)
{
    LanguagesDialog dialog(current, m_parent);
    const NormalPointerWhileOpen pointer(m_busyDepth);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.languages();
}

bool QtToolkit::runCancellable(const Work& work, std::function<void()> task)
{
    // The task runs on the global pool, which the application waits for as
    // it ends, so a task left behind by a Cancel never outlives the program
    // half done. What the task touches it owns; the promise tells this
    // thread when it is done, or nobody once the watcher has gone.
    auto promise = std::make_shared<QPromise<void>>();
    // From here the future counts as running, so isFinished stays false until the task calls
    // finish.
    promise->start();
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(promise->future());
    // The pool job holds the promise by shared pointer, so the promise stays valid after this
    // function returns on Cancel.
    QThreadPool::globalInstance()->start([promise, task = std::move(task)] {
        try {
            task();
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // finish runs whether or not the task threw, and through the watcher it quits the wait
        // loop.
        promise->finish();
    });

    // First the window takes no input, under the busy pointer; work that
    // lasts shows a dialog that can cancel it, modal to every window.
    const std::unique_ptr<Ticker> delay(m_tickers(nullptr));
    // Either the delay's timeout or the work's finish quits the same loop; whichever comes first
    // ends the first wait.
    delay->setSingleShot(true);
    delay->setInterval(progressDelayMs);
    QObject::connect(delay.get(), &Ticker::timeout, &loop, &QEventLoop::quit);
    delay->start();
    // Work already done skips the wait; meanwhile input events are held back, so the window takes
    // no input but still repaints.
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    bool cancelled = false;
    if (!watcher.isFinished()) {
        // Minimum and maximum 0 make an indefinite busy bar; no auto reset or close, and a
        // duration of 0, keep it shown at once until this code ends it.
        QProgressDialog progress(work.text, QStringLiteral("Cancel"), 0, 0, m_parent);
        progress.setWindowTitle(work.title);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        progress.setMinimumDuration(0);
        const auto cancel = [&cancelled, &loop] {
            cancelled = true;
            loop.quit();
        };
        // Either signal marks the work cancelled and ends the wait.
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, cancel);
        QObject::connect(&progress, &QDialog::rejected, &loop, cancel);
        const NormalPointerWhileOpen pointer(m_busyDepth);
        progress.show();
        if (!watcher.isFinished())
            loop.exec();
        // Ended by the application quitting: the work is given up as by Cancel.
        cancelled = cancelled || !watcher.isFinished();
    }
    // On cancel the task is left running on the pool; its result and any exception are never read.
    if (cancelled)
        return false;
    watcher.waitForFinished(); // rethrows what the task threw
    return true;
}

HelpViewer* QtToolkit::helpViewer() const
{
    return m_help;
}

void QtToolkit::showHelpContents(const QString& helpFile)
{
    // Made on first use, and again whenever the QPointer has been cleared by the viewer's
    // deletion.
    if (!m_help)
        m_help = new HelpViewer;
    m_help->showContents(helpFile, m_parent);
}

void QtToolkit::closeHelp()
{
    if (m_help)
        m_help->close();
}

void QtToolkit::beginBusy()
{
    // Only the outermost beginBusy sets the wait cursor, and only the matching last endBusy
    // restores it: begin, begin, end leaves it on.
    if (m_busyDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtToolkit::endBusy()
{
    Q_ASSERT(m_busyDepth > 0);
    // An unbalanced endBusy asserts in debug builds and is otherwise ignored.
    if (m_busyDepth > 0 && --m_busyDepth == 0)
        QApplication::restoreOverrideCursor();
}

void QtToolkit::sendBackspace()
{
    if (QWidget* target = QApplication::focusWidget()) {
        // Press and release are delivered straight to the focused widget; nothing happens when no
        // widget has focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
}

void QtToolkit::sendCharacter(QChar character)
{
    if (QWidget* target = QApplication::focusWidget()) {
        const QString text(character);
        // Key code 0 with the character as text, so the widget inserts that text whatever key
        // would type it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
}
