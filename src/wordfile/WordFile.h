#pragma once

#include "FailureCode.h"
#include "SafeSave.h"
#include "model/Limits.h"
#include "model/TextEncoding.h"
#include "model/WordEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The word file: one record per entry, no header. A record is the priority in
// decimal, then the seven texts in double quotes, comma-separated, then CR LF;
// texts are written unchanged. The texts are Windows-1252, byte for byte as
// always, where every text of the list has a byte there; any other list is
// written in UTF-8 after its byte order mark. A file without the mark whose
// bytes are strict UTF-8 and not all ASCII is read as UTF-8 (as a text editor
// writes it) and written back so: an unchanged list saves byte for byte in
// either case. A Windows-1252 file reads as such, as its accented letters
// almost never form strict UTF-8 sequences (a small letter with an accent,
// followed by a plain letter, never does).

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
    // After success: how the file was read, or how the bytes were written.
    TextEncoding encoding = TextEncoding::Windows1252;

    bool ok() const { return code == FailureCode::None; }
};

// The largest file taken for a word file: ten times a full list of long
// entries. Anything larger is refused before it is read.
inline constexpr qint64 maxWordFileBytes = 64 * 1024 * 1024;

// Where `text` holds the first character a word file cannot store: a double
// quote, which ends a text, or half of a surrogate pair without its other
// half, which is no character at all. Its index and length (always 1);
// index -1 when it can all be stored. Every other character, control
// characters and NUL included, is stored as it is.
struct UnstorableCharacter {
    qsizetype index = -1;
    qsizetype length = 0;
};
UnstorableCharacter firstUnstorable(QStringView text);

// Filter value that writes every entry.
inline constexpr int allEntries = -1;

// Bytes of the records of `entries` whose priority matches `filter`, in
// `encoding` where it can hold them: a UTF-8 file stays UTF-8 (with or
// without its mark), a Windows-1252 one becomes UTF-8 with the mark only when
// a text has a character outside Windows-1252. The result's `encoding` says
// which was written.
// Fails with Unrepresentable when a text holds what firstUnstorable() finds,
// and with ListTooLarge when the bytes would pass maxWordFileBytes (Load
// would refuse them); nothing is produced then.
WordFileResult encodeWordFile(const QList<WordEntry>& entries, int filter, QByteArray& bytes,
                              TextEncoding encoding = TextEncoding::Windows1252);

// Entries of a whole file, in either encoding. Fails with DamagedFile for
// anything that is not a complete list of records (a file with the UTF-8
// mark whose bytes are not UTF-8 among them) and with TooManyWords past
// maxWords; `entries` is empty after a failure.
WordFileResult decodeWordFile(const QByteArray& bytes, QList<WordEntry>& entries);

// Writes the entries (filtered) to `path` as saveFileSafely() does, encoded
// as encodeWordFile() does: on failure the old file is untouched.
WordFileResult writeWordFile(const QList<WordEntry>& entries, const QString& path,
                             int filter = allEntries, const SaveCalls& calls = SaveCalls::system(),
                             TextEncoding encoding = TextEncoding::Windows1252);

// Reads the whole file at `path`: a regular file (or a link to one) of at
// most maxWordFileBytes; anything else is refused at once, unread.
// `entries` holds the file's entries after success and is empty after a
// failure.
WordFileResult readWordFile(const QString& path, QList<WordEntry>& entries);
