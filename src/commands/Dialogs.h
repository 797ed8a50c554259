#pragma once

#include "model/ListLanguages.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The seam through which the commands talk to the user: message boxes, file
// dialogs, the busy pointer and work that may take a while. The program implements it with Qt's
// dialogs; tests answer it from a script and check every call word for word. Only QtCore types
// cross it.
class Dialogs {
public:
    enum class Icon { Question, Exclamation, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::Question;
        Buttons buttons = Buttons::Ok;
        Answer defaultButton = Answer::Ok;
    };

    struct FileFilter {
        QString description; // "Data Files (*.dat)"
        QString pattern;     // "*.dat"
        friend bool operator==(const FileFilter&, const FileFilter&) = default;
    };

    struct FileDialog {
        QList<FileFilter> filters;
        int selectedFilter = 0; // index into filters of the one selected at opening
        QString fileName;       // proposed file name or full path; a folder alone ends in '/'
        QString title = {};     // the dialog's own ("Open", "Save As") when empty
    };

    struct Work {
        QString title; // "Import"
        QString text;  // "Reading "spanish.kvtml"…"
    };

    virtual ~Dialogs() = default;

    // What closing a box by Esc or its close box counts as: the cancelling
    // button where there is one, else the button that changes least.
    static constexpr Answer escapeAnswer(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
        }
        return Answer::Ok;
    }

    // While a message box or a file dialog is open the user sees the normal
    // pointer, whatever busy work surrounds it.
    virtual Answer showMessage(const Message& message) = 0;

    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileDialog& dialog) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialog& dialog) = 0;

    // File > Languages…: the languages of the list's foreign words and of
    // each translation, shown as `current`. The languages as the user left
    // them on OK, or nothing on Cancel.
    virtual std::optional<ListLanguages> chooseLanguages(const ListLanguages& current) = 0;

    // Runs `work` away from the window's thread, the window meanwhile
    // answering no input. Work that lasts longer than about half a second
    // shows its progress with a Cancel button. True once the work has
    // finished; false when the user cancelled, and then the work may still
    // be running: it must own everything it touches, and what it produces
    // is for nobody. The program waits for such work before it ends.
    virtual bool runCancellable(const Work& work, std::function<void()> task) = 0;

    // The busy pointer nests: it shows from the first begin until the
    // matching last end. Use BusyPointer rather than calling these.
    virtual void beginBusy() = 0;
    virtual void endBusy() = 0;
};

// Busy pointer for a scope: whatever way the scope is left, the pointer
// returns to what it was before.
class BusyPointer {
public:
    explicit BusyPointer(Dialogs& dialogs) : m_dialogs(dialogs) { m_dialogs.beginBusy(); }
    ~BusyPointer() { m_dialogs.endBusy(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Dialogs& m_dialogs;
};
