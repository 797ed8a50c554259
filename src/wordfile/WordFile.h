#pragma once

#include "FailureCode.h"
#include "model/WordEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The word file: one record per entry, no header. A record is the priority in
// decimal, then the seven texts in double quotes, comma-separated, then CR LF;
// texts are Windows-1252 and written unchanged.

struct WordFileResult {
    FailureCode code = FailureCode::None;
    int entryPosition = 0; // with Unrepresentable: the 1-based position in the list written

    bool ok() const { return code == FailureCode::None; }
};

// The most records a word file may hold: the window counts in 16 bits.
inline constexpr int maxWordFileEntries = 32767;

// Filter value that writes every entry.
inline constexpr int allEntries = -1;

// Bytes of the records of `entries` whose priority matches `filter`.
// Fails with Unrepresentable when a text holds a double quote or a character
// outside Windows-1252; nothing is produced then.
WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes);

// Entries of a whole file. Fails with DamagedFile for anything that is not a
// complete list of records and with TooManyWords past maxWordFileEntries;
// `entries` is empty after a failure.
WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries);

// Writes the entries (filtered) to `path`, replacing the file atomically: on
// failure the old file is untouched.
WordFileResult writeWordFile(const QList<WordEntry>& entries, const QString& path,
                             int filter = allEntries);

// Reads the whole file at `path`. `entries` holds the file's entries after
// success and is empty after a failure.
WordFileResult readWordFile(const QString& path, QList<WordEntry>& entries);
