#pragma once

#include "Dialogs.h"
#include "Version.h"

// The program's questions: title "Lexiprobe 2.3", the question icon, Yes and
// No, and the default button each question names.
namespace Messages {

inline Dialogs::Message question(const QString& text, Dialogs::Answer defaultButton)
{
    return {text, programTitle(), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, defaultButton};
}

inline bool askYes(Dialogs& dialogs, const QString& text, Dialogs::Answer defaultButton)
{
    return dialogs.showMessage(question(text, defaultButton)) == Dialogs::Answer::Yes;
}

// The filters of every word file dialog, "Data Files" selected.
inline QList<Dialogs::FileFilter> wordFileFilters()
{
    return {{QStringLiteral("Data Files (*.dat)"), QStringLiteral("*.dat")},
            {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
}

} // namespace Messages
