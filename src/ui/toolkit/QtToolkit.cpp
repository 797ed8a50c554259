#include "QtToolkit.h"

#include "HelpViewer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton standardButton(Toolkit::Answer answer)
{
    switch (answer) {
    case Toolkit::Answer::Ok: return QMessageBox::Ok;
    case Toolkit::Answer::Cancel: return QMessageBox::Cancel;
    case Toolkit::Answer::Abort: return QMessageBox::Abort;
    case Toolkit::Answer::Retry: return QMessageBox::Retry;
    case Toolkit::Answer::Ignore: return QMessageBox::Ignore;
    case Toolkit::Answer::Yes: return QMessageBox::Yes;
    case Toolkit::Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QList<Toolkit::Answer> answersOf(Toolkit::Buttons buttons)
{
    using A = Toolkit::Answer;
    switch (buttons) {
    case Toolkit::Buttons::Ok: return {A::Ok};
    case Toolkit::Buttons::YesNo: return {A::Yes, A::No};
    case Toolkit::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case Toolkit::Buttons::RetryCancel: return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

// What closing the box by Esc or its close box counts as: the cancelling
// button where there is one, else the button that changes least.
Toolkit::Answer escapeAnswer(Toolkit::Buttons buttons)
{
    switch (buttons) {
    case Toolkit::Buttons::Ok: return Toolkit::Answer::Ok;
    case Toolkit::Buttons::YesNo: return Toolkit::Answer::No;
    case Toolkit::Buttons::YesNoCancel:
    case Toolkit::Buttons::RetryCancel: return Toolkit::Answer::Cancel;
    }
    return Toolkit::Answer::Ok;
}

} // namespace

QtToolkit::QtToolkit(QWidget* parent) : m_parent(parent) {}

QtToolkit::~QtToolkit()
{
    delete m_help;
}

Toolkit::Answer QtToolkit::showMessage(const Message& message)
{
    QMessageBox box(message.icon == Icon::Question ? QMessageBox::Question : QMessageBox::Warning,
                    message.title, message.text, QMessageBox::NoButton, m_parent);
    const QList<Answer> answers = answersOf(message.buttons);
    for (Answer answer : answers)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(message.defaultButton));
    box.setEscapeButton(box.button(standardButton(escapeAnswer(message.buttons))));
    const int pressed = box.exec();
    for (Answer answer : answers) {
        if (pressed == standardButton(answer))
            return answer;
    }
    return escapeAnswer(message.buttons);
}

QStringList QtToolkit::nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // "*.*" means every file on the platform the filter text comes from;
        // here it would hide names without a dot.
        if (parts[i + 1] == QLatin1String("*.*"))
            description.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        filters << description;
    }
    return filters;
}

std::optional<QString> QtToolkit::runFileDialog(const FileDialog& request, bool save)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    const QString selected = filters.value(request.filterIndex - 1);
    dialog.selectNameFilter(selected);

    // With "Data Files" selected, a name typed without an extension gets ".dat".
    auto suffixFor = [&filters](const QString& nameFilter) {
        return nameFilter == filters.value(0) ? QStringLiteral("dat") : QString();
    };
    if (save) {
        dialog.setDefaultSuffix(suffixFor(selected));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString& f) { dialog.setDefaultSuffix(suffixFor(f)); });
    }
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(request.fileName);
        if (proposed.isAbsolute())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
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

HelpViewer* QtToolkit::helpViewer() const
{
    return m_help;
}

void QtToolkit::showHelpContents(const QString& helpFile)
{
    if (!m_help)
        m_help = new HelpViewer;
    m_help->showContents(helpFile);
}

void QtToolkit::closeHelp()
{
    if (m_help)
        m_help->close();
}

void QtToolkit::showBusyPointer()
{
    if (!m_busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
}

void QtToolkit::showNormalPointer()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
    m_busy = false;
}

void QtToolkit::sendBackspace()
{
    if (QWidget* target = QApplication::focusWidget()) {
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier));
    }
}

void QtToolkit::sendCharacter(QChar character)
{
    if (QWidget* target = QApplication::focusWidget()) {
        const QString text(character);
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text));
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, text));
    }
}
