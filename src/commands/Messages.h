#pragma once

#include "ui/toolkit/Toolkit.h"

// The program's questions: title "Lexiprobe 2.3", the question icon, Yes and
// No, and the default button each question names.
namespace Messages {

inline const QString title = QStringLiteral("Lexiprobe 2.3");

inline Toolkit::Message question(const QString& text, Toolkit::Answer defaultButton)
{
    return {text, title, Toolkit::Icon::Question, Toolkit::Buttons::YesNo, defaultButton};
}

inline bool askYes(Toolkit& toolkit, const QString& text, Toolkit::Answer defaultButton)
{
    return toolkit.showMessage(question(text, defaultButton)) == Toolkit::Answer::Yes;
}

} // namespace Messages
