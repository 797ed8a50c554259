#pragma once

#include "commands/Dialogs.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <optional>

// The dialog seam for tests: answers from a script and a record of every
// call, so no test waits on a real dialog and every question is checked word
// for word. It is strict: a question or a file dialog that no answer was
// scripted for fails the test, and so do answers left unused at its end.
class RecordingDialogs : public Dialogs {
public:
    struct FileRequest {
        bool save;
        FileDialog dialog;
    };
    struct ShownMessage {
        Message message;
        int busyDepth; // the busy work the box was shown in
    };

    QList<Answer> answers; // taken in order by showMessage
    // A scripted answer that is the Esc key: the box answers what Esc means
    // for its buttons, as the program's own box does.
    static constexpr Answer escape = static_cast<Answer>(-1);
    QList<std::optional<QString>>
        chosenFiles; // taken in order by the file dialogs; nothing = cancel

    // Work runs at once, on the test's thread. Each true here has the user
    // cancel the next work: it still runs to its end, as work that finishes
    // after a Cancel does, and the caller is told it was cancelled.
    QList<bool> cancelWork;
    // Taken in order by the languages dialog; nothing = Cancel.
    QList<std::optional<ListLanguages>> chosenLanguages;
    // The languages each languages dialog was opened with.
    QList<ListLanguages> languageRequests;

    QList<ShownMessage> shown;
    QList<FileRequest> fileRequests;
    QList<Work> works;
    // every call in order: "message", "open", "save", "languages", "work", "busy", "idle"
    QStringList calls;
    int busyDepth = 0;

    ~RecordingDialogs() override
    {
        if (!answers.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("%1 scripted answer(s) were never asked for")
                                        .arg(answers.size())),
                         __FILE__, __LINE__);
        if (!chosenFiles.isEmpty())
            QTest::qFail(
                qPrintable(QStringLiteral("%1 scripted file choice(s) were never asked for")
                               .arg(chosenFiles.size())),
                __FILE__, __LINE__);
        if (!chosenLanguages.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("%1 scripted language choice(s) were never "
                                                   "asked for")
                                        .arg(chosenLanguages.size())),
                         __FILE__, __LINE__);
        if (!cancelWork.isEmpty())
            QTest::qFail(
                qPrintable(
                    QStringLiteral("%1 scripted cancel(s) were never used").arg(cancelWork.size())),
                __FILE__, __LINE__);
    }

    Answer showMessage(const Message& message) override
    {
        calls << QStringLiteral("message");
        shown << ShownMessage{message, busyDepth};
        if (answers.isEmpty()) {
            QTest::qFail(
                qPrintable(QStringLiteral("unscripted message box: \"%1\"").arg(message.text)),
                __FILE__, __LINE__);
            return message.defaultButton;
        }
        const Answer answer = answers.takeFirst();
        return answer == escape ? escapeAnswer(message.buttons) : answer;
    }
    std::optional<QString> chooseFileToOpen(const FileDialog& dialog) override
    {
        return choose(false, dialog);
    }
    std::optional<QString> chooseFileToSave(const FileDialog& dialog) override
    {
        return choose(true, dialog);
    }
    std::optional<ListLanguages> chooseLanguages(const ListLanguages& current) override
    {
        calls << QStringLiteral("languages");
        languageRequests << current;
        if (chosenLanguages.isEmpty()) {
            QTest::qFail("unscripted languages dialog", __FILE__, __LINE__);
            return std::nullopt;
        }
        return chosenLanguages.takeFirst();
    }
    bool runCancellable(const Work& work, std::function<void()> task) override
    {
        calls << QStringLiteral("work");
        works << work;
        const bool cancelled = !cancelWork.isEmpty() && cancelWork.takeFirst();
        task();
        return !cancelled;
    }
    void beginBusy() override
    {
        calls << QStringLiteral("busy");
        ++busyDepth;
    }
    void endBusy() override
    {
        if (busyDepth == 0)
            QTest::qFail("the busy pointer ended more often than it began", __FILE__, __LINE__);
        else if (--busyDepth == 0)
            calls << QStringLiteral("idle");
    }

    QList<Message> messages() const
    {
        QList<Message> all;
        for (const ShownMessage& s : shown)
            all << s.message;
        return all;
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ShownMessage& s : shown)
            texts << s.message.text;
        return texts;
    }

private:
    std::optional<QString> choose(bool save, const FileDialog& dialog)
    {
        calls << (save ? QStringLiteral("save") : QStringLiteral("open"));
        fileRequests << FileRequest{save, dialog};
        if (chosenFiles.isEmpty()) {
            QTest::qFail(save ? "unscripted save dialog" : "unscripted open dialog", __FILE__,
                         __LINE__);
            return std::nullopt;
        }
        return chosenFiles.takeFirst();
    }
};
