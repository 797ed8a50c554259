#pragma once

#include "FailureCode.h"
#include "model/AppState.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The word file: one record per entry, no header. A record is the priority in
// decimal, then the seven texts in double quotes, comma-separated, then CR LF;
// texts are Windows-1252 and written unchanged.

struct WordFileResult {
    FailureCode code = FailureCode::None;
    int entryPosition = 0; // with Unrepresentable: the 1-based position in workList

    bool ok() const { return code == FailureCode::None; }
};

// Filter value that writes every entry.
inline constexpr int allEntries = -1;

// Bytes of the records of `entries` whose priority matches `filter`.
// Fails with Unrepresentable when a text holds a double quote or a character
// outside Windows-1252; nothing is produced then.
WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes);

// Entries of a whole file. Fails with DamagedFile for anything that is not a
// complete list of records and with TooManyWords past AppState::maxWords;
// `entries` is empty after a failure.
WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries);

// Writes positions 1..workCount of workList (filtered) to `path`, replacing
// the file atomically: on failure the old file is untouched.
WordFileResult writeWordFile(const AppState& state, const QString& path, int filter = allEntries);

// Reads the file at `path` into workList; sets workCount. After a failure
// workCount is 0.
WordFileResult readWordFile(AppState& state, const QString& path);
