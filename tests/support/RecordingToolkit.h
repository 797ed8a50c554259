#pragma once

#include "ui/toolkit/Toolkit.h"

#include <QList>
#include <QStringList>

#include <optional>

// The toolkit seam for tests: answers from a script and a record of every
// call, so no test waits on a real dialog and every question is checked
// word for word.
class RecordingToolkit : public Toolkit {
public:
    struct FileRequest {
        bool save;
        FileDialog dialog;
    };

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QStringList calls; // every call in order: "message", "open", "save", "help", "closeHelp", "busy", "normal", ...

    QList<Answer> answers;                        // taken in order by showMessage
    QList<std::optional<QString>> chosenFiles;    // taken in order by the file dialogs
    bool busy = false;

    Answer showMessage(const Message& message) override
    {
        calls << QStringLiteral("message");
        messages << message;
        if (answers.isEmpty())
            return message.defaultButton; // as if Enter was pressed
        return answers.takeFirst();
    }
    std::optional<QString> chooseFileToOpen(const FileDialog& dialog) override
    {
        calls << QStringLiteral("open");
        fileRequests << FileRequest{false, dialog};
        return chosenFiles.isEmpty() ? std::nullopt : chosenFiles.takeFirst();
    }
    std::optional<QString> chooseFileToSave(const FileDialog& dialog) override
    {
        calls << QStringLiteral("save");
        fileRequests << FileRequest{true, dialog};
        return chosenFiles.isEmpty() ? std::nullopt : chosenFiles.takeFirst();
    }
    void showHelpContents(const QString& helpFile) override { calls << QStringLiteral("help ") + helpFile; }
    void closeHelp() override { calls << QStringLiteral("closeHelp"); }
    void showBusyPointer() override
    {
        calls << QStringLiteral("busy");
        busy = true;
    }
    void showNormalPointer() override
    {
        calls << QStringLiteral("normal");
        busy = false;
    }
    void sendBackspace() override { calls << QStringLiteral("backspace"); }
    void sendCharacter(QChar character) override { calls << QStringLiteral("char ") + character; }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : messages)
            texts << m.text;
        return texts;
    }
};
