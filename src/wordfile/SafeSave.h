#pragma once

#include "FailureCode.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The system calls saving goes through. The program uses the real ones;
// tests put in calls that fail on purpose.
struct SaveCalls {
    int (*makeTemporary)(char* pathTemplate, int flags); // mkostemp
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd); // fsync of the file written
    int (*close)(int fd);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*syncFolder)(int fd); // fsync of the folder after the file is in place

    static const SaveCalls& system();
};

// How the file came to hold the new bytes.
enum class SaveMethod {
    Replaced, // a new file beside it, renamed over it: old or new, whole
    InPlace,  // written over, the old contents kept in the state folder until it is synced
};

struct SaveOutcome {
    FailureCode code = FailureCode::None;
    SaveMethod method = SaveMethod::Replaced;
    // The folder could not be synced after the new file was put in place:
    // the file is saved, but may not be on the disk yet.
    bool folderUnsynced = false;

    bool ok() const { return code == FailureCode::None; }
};

// Puts `bytes` into the file at `path` without ever leaving a half-written
// file behind it:
// - Normally a new file is written beside it, synced, closed and renamed over
//   it, and the folder is synced; a failure leaves the old file byte for byte.
// - The new file keeps the old one's permissions, owner, group and extended
//   attributes. Where a rename cannot keep them (another owner, other hard
//   links), or the folder takes no new files, the file is written over in
//   place instead: its old contents are first kept in a record in the state
//   folder (UnfinishedSave.h), removed once the new contents are synced; a
//   failed write puts the old contents back.
// - After a save, the files that killed saves left in the folder are removed.
// - Through a symbolic link the link's target is saved. Anything that is not
//   a regular file (a pipe, a device, a folder) is refused untouched.
// - The path is taken byte for byte (FileName.h).
// Not QSaveFile: its rename drops the owner and group, splits the file from
// its other hard links and loses its extended attributes (ACLs), and in a
// folder that takes no new files it fails, or writes over the file with no
// copy of the old contents.
SaveOutcome saveFileSafely(const QString& path, const QByteArray& bytes,
                           const SaveCalls& calls = SaveCalls::system());
