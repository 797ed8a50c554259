#pragma once

#include "commands/Caption.h"

// The main window's caption as the file commands set it.
class RecordingCaption : public WindowCaption {
public:
    QString caption = QStringLiteral("Lexiprobe 2.3:");
    void setCaption(const QString& c) override { caption = c; }
};
