#pragma once

#include "commands/CommandHost.h"

#include <QStringList>

// The main window as the file commands see it, recorded.
class RecordingHost : public CommandHost {
public:
    QString caption = QStringLiteral("Lexiprobe 2.3:");
    int idleModeCount = 0;
    QList<bool> saveEnabled;

    void setCaption(const QString& c) override { caption = c; }
    void showIdleMode() override { ++idleModeCount; }
    void setSaveEnabled(bool enabled) override { saveEnabled << enabled; }
};
