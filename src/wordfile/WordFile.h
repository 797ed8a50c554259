#pragma once

#include "FailureCode.h"
#include "SafeSave.h"
#include "model/Limits.h"
#include "model/WordEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The word file: one record per entry, no header. A record is the priority in
// decimal, then the seven texts in double quotes, comma-separated, then CR LF;
// texts are Windows-1252 and written unchanged.

struct WordFileResult {
    WordFileResult() = default;
    WordFileResult(FailureCode failure) : code(failure) {} // NOLINT: a bare code is a result

    FailureCode code = FailureCode::None;
    // With Unrepresentable: where the text is (the 1-based position in the
    // list written and the field, 0 foreign .. 6 phrases) and the character.
    int entryPosition = 0;
    int field = -1;
    QString character;
    // Saved, but the folder could not be synced: it may not be on the disk yet.
    bool folderUnsynced = false;

    bool ok() const { return code == FailureCode::None; }
};

// The largest file taken for a word file: ten times a full list of long
// entries. Anything larger is refused before it is read.
inline constexpr qint64 maxWordFileBytes = 64 * 1024 * 1024;

// Where `text` holds the first character a word file cannot store (a double
// quote, or one outside Windows-1252): its index and length (2 for a
// surrogate pair); index -1 when it can all be stored.
struct UnstorableCharacter {
    qsizetype index = -1;
    qsizetype length = 0;
};
UnstorableCharacter firstUnstorable(QStringView text);

// Filter value that writes every entry.
inline constexpr int allEntries = -1;

// Bytes of the records of `entries` whose priority matches `filter`.
// Fails with Unrepresentable when a text holds a double quote or a character
// outside Windows-1252, and with ListTooLarge when the bytes would pass
// maxWordFileBytes (Load would refuse them); nothing is produced then.
WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes);

// Entries of a whole file. Fails with DamagedFile for anything that is not a
// complete list of records and with TooManyWords past maxWords;
// `entries` is empty after a failure.
WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries);

// Writes the entries (filtered) to `path` as saveFileSafely() does: on
// failure the old file is untouched.
WordFileResult writeWordFile(const QList<WordEntry>& entries, const QString& path,
                             int filter = allEntries, const SaveCalls& calls = SaveCalls::system());

// Reads the whole file at `path`: a regular file (or a link to one) of at
// most maxWordFileBytes; anything else is refused at once, unread.
// `entries` holds the file's entries after success and is empty after a
// failure.
WordFileResult readWordFile(const QString& path, QList<WordEntry>& entries);
