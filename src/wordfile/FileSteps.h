#pragma once

// The steps of saving shared by the safe save and the records of unfinished
// saves: paths are bytes here, every failure an errno.

#include "SafeSave.h"

#include <QByteArray>

#include <optional>
#include <utility>

// A file descriptor closed when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    void reset(int fd = -1);
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// errno, or `fallback` where a call failed without setting it.
int lastError(int fallback = 5 /* EIO */);

// Writes all of `bytes`; 0 or the errno of the failed write.
int writeAll(const SaveCalls& calls, int fd, const QByteArray& bytes);

// Reads the open file from where it stands to its end; false on a read error.
bool readAll(int fd, QByteArray& bytes);

// Writes `bytes` over the open file from its start, cuts it there and syncs
// it; 0 or errno.
int overwrite(const SaveCalls& calls, int fd, const QByteArray& bytes);

// Makes a rename or a removal in `folder` survive a power cut.
bool syncFolder(const QByteArray& folder, const SaveCalls& calls);

// The folder part of an absolute path.
QByteArray folderOf(const QByteArray& path);

// The absolute file a save of `path` ends in: through symbolic links, the
// last target, also where that does not exist yet. Nothing for a loop or a
// chain too long to follow.
std::optional<QByteArray> finalTarget(const QByteArray& path);

// A new file "<folder>/<prefix>XXXXXX", locked (flock) for as long as this
// object lives, so that no other instance takes it for a stale file of a
// save that was killed.
struct LockedTemporary {
    QByteArray path;
    Descriptor fd;
    Descriptor lock; // a second descriptor that keeps the lock after fd is closed
    int error = 0;

    LockedTemporary(const QByteArray& folder, const char* prefix, const SaveCalls& calls);
    bool made() const { return error == 0; }
    // The folder takes no new files, though a file in it may be written.
    bool refused() const;
    void remove() const;
};

// Removes the files a killed save of this program left in `folder` (a new
// file never renamed into place, or a backup of an older version), except
// those a running save still holds locked.
void removeStaleFiles(const QByteArray& folder);
