#pragma once

#include "Dialogs.h"
#include "model/WordEntry.h"
#include "wordfile/FailureCode.h"
#include "wordfile/WordFile.h"

#include <QList>
#include <QString>

#include <optional>

struct AppState;
class WindowCaption;

// The user's answer to a "Disk Error" box, classified. The numbers are those
// the answer has always been counted as.
enum class DiskErrorAnswer {
    OkOrRetry = 0,
    Ignore = 1,
    CancelOrAbort = 2,
    Other = 3, // Yes, No, or nothing shown at all
};

// The "Disk Error" box for a failed file operation. For a code with a message
// it shows the message, detaches the list from its file (isSaved False,
// filePath empty, caption updated) and returns the classified answer. A code
// without a message shows nothing, changes nothing and returns Other.
DiskErrorAnswer reportDiskError(FailureCode code, AppState& state, Dialogs& dialogs, WindowCaption& caption,
                                const QString& word = {});

// Reports a failed read or write of a word file; a text that could not be
// stored is named by the foreign word of its entry in `written`.
DiskErrorAnswer reportWordFileFailure(const WordFileResult& result, const QList<WordEntry>& written,
                                      AppState& state, Dialogs& dialogs, WindowCaption& caption);

// The message and buttons of a code, or nothing for a code without a message.
// `word` names the entry a text could not be stored for.
struct DiskErrorMessage {
    QString text;
    Dialogs::Buttons buttons;
};
std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code, const QString& word = {});
