#pragma once

#include <QString>

#include <optional>

// The seam to the platform's modal and global services. Every message box,
// file dialog, help request, busy pointer and injected keystroke goes through
// it, so that tests answer them from a script and check each call word for
// word. Only QtCore types cross it.
class Toolkit {
public:
    enum class Icon { Question, Exclamation };
    enum class Buttons { Ok, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::Question;
        Buttons buttons = Buttons::Ok;
        Answer defaultButton = Answer::Ok;
    };

    struct FileDialog {
        // Pairs of description and pattern, separated by '|':
        // "Data Files (*.dat)|*.dat|All Files (*.*)|*.*".
        QString filter;
        int filterIndex = 1; // 1-based, the pair selected when the dialog opens
        QString fileName;    // proposed file name or full path
    };

    virtual ~Toolkit() = default;

    virtual Answer showMessage(const Message& message) = 0;

    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileDialog& dialog) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialog& dialog) = 0;

    // Opens the named help file at its contents; closeHelp() closes the viewer.
    virtual void showHelpContents(const QString& helpFile) = 0;
    virtual void closeHelp() = 0;

    virtual void showBusyPointer() = 0;
    virtual void showNormalPointer() = 0;

    // Queued for the focused control, delivered after the current event.
    virtual void sendBackspace() = 0;
    virtual void sendCharacter(QChar character) = 0;
};

// Busy pointer for a scope: whatever way the scope is left, the normal
// pointer comes back.
class BusyPointer {
public:
    explicit BusyPointer(Toolkit& toolkit) : m_toolkit(toolkit) { m_toolkit.showBusyPointer(); }
    ~BusyPointer() { m_toolkit.showNormalPointer(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Toolkit& m_toolkit;
};
