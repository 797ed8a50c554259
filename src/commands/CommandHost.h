#pragma once

#include <QString>

// What the file commands need of the main window, and nothing more.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void showIdleMode() = 0;
    virtual void setSaveEnabled(bool enabled) = 0;
};
