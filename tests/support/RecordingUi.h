#pragma once

#include "ui/toolkit/UiServices.h"

#include <QStringList>

// The UI seam for tests: records help requests and sent keystrokes.
class RecordingUi : public UiServices {
public:
    QStringList calls; // "help FILE", "closeHelp", "backspace", "char C"

    void showHelpContents(const QString& helpFile) override
    {
        calls << QStringLiteral("help ") + helpFile;
    }
    void closeHelp() override { calls << QStringLiteral("closeHelp"); }
    void sendBackspace() override { calls << QStringLiteral("backspace"); }
    void sendCharacter(QChar character) override { calls << QStringLiteral("char ") + character; }
};
