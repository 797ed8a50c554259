#pragma once

#include "FailureCode.h"
#include "SafeSave.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

// A file written over in place is damaged for as long as the writing lasts.
// Before it starts, the old contents go into a record in the state folder,
// synced, with the file they belong to and what the new contents must be;
// the record is removed once the new contents are synced. A record that is
// still there later belongs to a save that was killed (or whose file could
// not be put back after a failed write).

// Where the records are kept: $XDG_STATE_HOME/lexiprobe, by default
// ~/.local/state/lexiprobe.
QByteArray unfinishedSaveFolder();

// The record of one in-place save while it runs. It is locked for its whole
// life, so that no other instance takes it for the record of a killed save.
class SaveRecord {
public:
    SaveRecord() = default;
    SaveRecord(SaveRecord&&) = default;
    SaveRecord& operator=(SaveRecord&&) = default;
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

// A save that was cut off: its file holds neither its old nor its new
// contents whole.
struct UnfinishedSave {
    QString recordPath;
    QString filePath;       // as the program names paths (see FileName.h)
    QByteArray oldContents; // what the file held before that save
};

// The records of unfinished saves whose file is damaged; with `filePath`,
// only those of that file (under any of its names). On the way, records
// whose file came out whole (old or new) are removed, and so are records
// never finished, written by a save killed before it touched the file. A
// record that a running save holds is left alone.
QList<UnfinishedSave> findUnfinishedSaves(const QString& filePath = QString());

// Writes the old contents back into the file and removes the record. On
// failure the record stays, to be offered again.
FailureCode restoreUnfinishedSave(const UnfinishedSave& save,
                                  const SaveCalls& calls = SaveCalls::system());

// The user does not want the old contents back: the record goes.
void discardUnfinishedSave(const UnfinishedSave& save);
