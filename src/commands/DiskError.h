#pragma once

#include "Dialogs.h"
#include "wordfile/FailureCode.h"
#include "wordfile/WordFile.h"

#include <QString>

#include <optional>

struct AppState;
class WindowCaption;

// The "Disk Error" box for a failed file operation. For a code with a message
// it shows the message, detaches the list from its file (isSaved False,
// filePath empty, caption updated) and returns the button pressed. A code
// without a message shows nothing, changes nothing and returns nothing.
std::optional<Dialogs::Answer> reportDiskError(FailureCode code, AppState& state, Dialogs& dialogs,
                                               WindowCaption& caption);

// Reports a failed read or write of a word file. A text the file cannot hold
// and a list too large for a word file are no disk failures: nothing was
// written, so the list stays tied to its file, and the message says which
// field of which entry holds what, or how large a word file may be.
// True when the user answered Yes to "Disk is full. Continue?" or "File
// already exists. Continue?": the same save is to be tried again.
bool reportWordFileFailure(const WordFileResult& result, AppState& state, Dialogs& dialogs,
                           WindowCaption& caption);

// After a save whose folder could not be synced: the file is in place, but
// the user must know it may not be on the disk yet.
void reportUnsyncedSave(Dialogs& dialogs);

// Says, once, that the save to `path` turned a Windows-1252 word file into a
// UTF-8 one, naming the first character of the written entries of `list`
// (those of priority `filter`, or all) that made it so.
void reportNowUtf8(Dialogs& dialogs, const QString& path, const QList<WordEntry>& list,
                   int filter = allEntries);

// The message and buttons of a code, or nothing for a code without a message.
struct DiskErrorMessage {
    QString text;
    Dialogs::Buttons buttons;
};
std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code);

// Why a list too large for a word file was not saved.
QString listTooLargeMessage();

// "The first translation of entry 12 holds a character that a word file
// cannot store: "."
QString unstorableTextMessage(int entryPosition, int field, const QString& character);
