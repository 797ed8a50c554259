#pragma once

#include <QChar>
#include <QString>

// The seam to the desktop services the windows use besides dialogs: the help
// viewer and keystrokes sent to the focused control. Tests record the calls.
class UiServices {
public:
    virtual ~UiServices() = default;

    // Opens the named help file at its contents; closeHelp() closes the viewer.
    virtual void showHelpContents(const QString& helpFile) = 0;
    virtual void closeHelp() = 0;

    // Delivered at once to the control that has the keyboard, as typed keys.
    virtual void sendBackspace() = 0;
    virtual void sendCharacter(QChar character) = 0;
};
