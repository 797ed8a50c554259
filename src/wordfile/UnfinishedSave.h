#pragma once

#include "FailureCode.h"
#include "SafeSave.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <sys/stat.h>

// A file written over in place is damaged for as long as the writing lasts.
// Before it starts, the old contents go into a record in the state folder,
// synced, with the file they belong to (its path, device and inode) and the
// new contents; the record is removed once the new contents are synced. A
// record that is still there later belongs to a save that was killed (or
// whose file could not be put back after a failed write).
//
// Nothing a file holds is written over without a copy: the old contents go
// back only into the file the record was made for, as the cut left it, and
// only after what it holds then is copied beside it.

// Where the records are kept: $XDG_STATE_HOME/lexiprobe, by default
// ~/.local/state/lexiprobe.
QByteArray unfinishedSaveFolder();

// The record of one in-place save while it runs. It is locked for its whole
// life, so that no other instance takes it for the record of a killed save.
class SaveRecord {
public:
    SaveRecord() = default;
    // It owns its lock: a copy, or a move that kept the descriptor in
    // both, would close it twice.
    SaveRecord(const SaveRecord&) = delete;
    SaveRecord& operator=(const SaveRecord&) = delete;
    ~SaveRecord();

    // Writes the record of saving `newContents` over `target` (an absolute
    // path, `info` its stat), which holds `oldContents`, and syncs it with
    // its folder. On failure nothing is left behind.
    FailureCode make(const QByteArray& target, const struct stat& info,
                     const QByteArray& oldContents, const QByteArray& newContents,
                     const SaveCalls& calls);
    // The new contents are synced, or the old ones were put back.
    void remove(const SaveCalls& calls);

private:
    QByteArray m_path;
    int m_lock = -1;
};

// A save that was cut off, and what became of its file since.
struct UnfinishedSave {
    enum class FileNow {
        Damaged,  // the file the save was cut off in, holding what the cut left
        Replaced, // another file, or other contents, under its name since
        Gone,     // nothing under its name any more
    };
    FileNow fileNow = FileNow::Damaged;
    QString recordPath;
    QString filePath;       // as the program names paths (see FileName.h)
    QByteArray oldContents; // what the file held before that save
    // Damaged: what the file holds, or why it could not be read.
    QByteArray contentsNow;
    FailureCode unreadable = FailureCode::None;
    mode_t permissions = 0600; // of the file now, for the copies made of it
    // Damaged: the file as the system knows it.
    dev_t device = 0;
    ino_t inode = 0;
};

// The records of unfinished saves whose file is not whole; with `filePath`,
// only those of that file (under any of its names). On the way, records
// whose file came out whole (old or new) are removed, and so are records
// never finished, written by a save killed before it touched the file. A
// record that a running save holds is left alone.
QList<UnfinishedSave> findUnfinishedSaves(const QString& filePath = QString());

// A copy of some contents, made beside the file (or in the state folder when
// that folder takes no new files) as "<name> (<what>).<ending>", numbered
// when that name is taken by other contents: a copy made before of the
// same contents is taken again, so a question put off and asked again
// names the same files.
struct KeptCopy {
    FailureCode code = FailureCode::None;
    QString path = {};
    bool ok() const { return code == FailureCode::None; }
};

// Before the old contents go back: a copy of what the damaged file holds,
// "words (damaged).dat".
KeptCopy copyDamagedFile(const UnfinishedSave& save, const SaveCalls& calls = SaveCalls::system());
// Before the question: a copy of the old contents,
// "words (before cut-off save).dat", for the user who keeps the file as the
// cut left it.
KeptCopy copyOldContents(const UnfinishedSave& save, const SaveCalls& calls = SaveCalls::system());
// A copy no longer needed (its contents are in the file again) goes, unless
// it was changed since it was made.
void removeCopy(const QString& copyPath, const QByteArray& contents);

// Writes the old contents back into the file and removes the record, after
// checking that the file is still the damaged one and holds what was copied.
// Otherwise nothing is written and `fileNow` says what the file became. On
// failure the record stays, to be offered again.
struct PutBack {
    FailureCode code = FailureCode::None;
    UnfinishedSave::FileNow fileNow = UnfinishedSave::FileNow::Damaged;
    bool ok() const
    {
        return code == FailureCode::None && fileNow == UnfinishedSave::FileNow::Damaged;
    }
};
PutBack restoreUnfinishedSave(const UnfinishedSave& save,
                              const SaveCalls& calls = SaveCalls::system());

// For a file replaced or gone since the cut: its old contents go into a copy,
// "words (before cut-off save).dat", and the record goes. On failure the
// record stays.
KeptCopy keepOldContentsAside(const UnfinishedSave& save,
                              const SaveCalls& calls = SaveCalls::system());

// The user does not want the old contents back: the record goes.
void discardUnfinishedSave(const UnfinishedSave& save);

// The user kept a damaged file as the cut left it (its old contents went
// into the copy at `oldContentsCopy`): a mark in the state folder keeps it
// known as cut, for Load to say so, until it is saved whole or changes. The
// record is the caller's to remove once this worked.
FailureCode markFileCut(const UnfinishedSave& save, const QString& oldContentsCopy,
                        const SaveCalls& calls = SaveCalls::system());

// A file known to be cut, as the mark names it.
struct CutFile {
    QString filePath;
    QString oldContentsCopy; // where its words from before the cut save were kept
};
// Whether the file at `filePath` (under any of its names) is known to be
// cut. Marks of a file that has changed since, or is gone, are removed.
std::optional<CutFile> findCutFile(const QString& filePath);
// The file at `target` (its final target, as bytes) was saved whole: it is
// no longer known as cut.
void forgetCutFile(const QByteArray& target);
