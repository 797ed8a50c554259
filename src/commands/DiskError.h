#pragma once

#include "ui/toolkit/Toolkit.h"
#include "wordfile/FailureCode.h"

#include <QString>

#include <optional>

struct AppState;
class CommandHost;

// The "Disk Error" box for a failed file operation. For a code with a message
// it shows the message, detaches the list from its file (isSaved False,
// filePath empty, caption updated) and returns the classified answer:
// 0 OK or Retry, 1 Ignore, 2 Cancel or Abort, 3 anything else. A code without
// a message shows nothing, changes nothing and returns 3.
int reportDiskError(FailureCode code, AppState& state, Toolkit& toolkit, CommandHost& host,
                    const QString& word = {});

// The message and buttons of a code, or nothing for a code without a message.
// `word` names the entry a text could not be stored for.
struct DiskErrorMessage {
    QString text;
    Toolkit::Buttons buttons;
};
std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code, const QString& word = {});
