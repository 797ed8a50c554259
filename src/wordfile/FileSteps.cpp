/*
 * Low-level POSIX steps of a save, each reporting failure as an errno, with writes and syncs going
 * through the SaveCalls hooks. LockedTemporary makes a temporary file and holds it under flock.
 * removeStaleFiles deletes leftover temporaries only when it can take that same lock, so it skips
 * any file a live LockedTemporary holds. errno is cleared before calls whose failure is then read
 * through lastError.
 */
#include "FileSteps.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

int lastError(int fallback)
{
    return errno != 0 ? errno : fallback;
}

int writeAll(const SaveCalls& calls, int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t written = calls.write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 without setting errno counts as ENOSPC, so the loop never spins
        // without progress.
        if (written <= 0)
            return lastError(ENOSPC);
        data += written;
        left -= written;
    }
    return 0;
}

bool readAll(int fd, QByteArray& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    bytes.clear();
    // st_size only sizes the reservation; reading goes on until read returns 0, so a file that
    // changes size meanwhile is still read to its end.
    bytes.reserve(info.st_size);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, got);
    }
}

int overwrite(const SaveCalls& calls, int fd, const QByteArray& bytes)
{
    errno = 0;
    // Writing from offset 0 and then cutting at bytes.size() drops the tail of longer old
    // contents: 10 new bytes over 25 old leave a 10-byte file.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return lastError();
    if (const int error = writeAll(calls, fd, bytes))
        return error;
    errno = 0;
    if (::ftruncate(fd, bytes.size()) != 0 || calls.sync(fd) != 0)
        return lastError();
    return 0;
}

bool syncFolder(const QByteArray& folder, const SaveCalls& calls)
{
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && calls.syncFolder(fd.get()) == 0;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // With no slash, or only the leading one as in "/a", the folder is "/".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

std::optional<QByteArray> finalTarget(const QByteArray& path)
{
    QByteArray target = path;
    // A relative link target counts from the folder of the link itself. A name that lstat cannot
    // find ends the walk there, which covers a target not yet made. A chain of more than 40 links
    // counts as a loop.
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        if (links == 40)
            return std::nullopt;
        // The buffer is one byte longer than the size lstat gave, so a result that fills it means
        // the link changed between the two calls.
        QByteArray link(info.st_size > 0 ? info.st_size + 1 : 4096, '\0');
        const ssize_t size = ::readlink(target.constData(), link.data(), link.size());
        if (size < 0 || size >= link.size())
            return std::nullopt;
        link.truncate(size);
        target = link.startsWith('/') ? link : folderOf(target) + '/' + link;
    }
}

LockedTemporary::LockedTemporary(const QByteArray& folder, const char* prefix,
                                 const SaveCalls& calls)
{
    // A cleaner of another instance may take the new file between its making
    // and its lock; then it is gone, and another is made.
    for (int attempt = 0; attempt < 5; ++attempt) {
        path = folder + '/' + prefix + "XXXXXX";
        errno = 0;
        const int made = calls.makeTemporary(path.data(), O_CLOEXEC);
        if (made < 0) {
            error = lastError(EACCES);
            return;
        }
        fd.reset(made);
        // flock is retried only on EINTR; any other failure unlinks the file just made.
        while (::flock(made, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error = lastError();
                remove();
                return;
            }
        }
        struct stat mine {
        }, named{};
        // The lock counts only if the name still leads to the file that was made. If another
        // instance removed it in between, the loop makes a new one, and after five such losses the
        // error is EEXIST.
        if (::fstat(made, &mine) == 0 && ::lstat(path.constData(), &named) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            // The duplicate shares the open file description, so the flock stays held while `lock`
            // lives, even after `fd` is closed.
            lock.reset(::fcntl(made, F_DUPFD_CLOEXEC, 0));
            error = 0;
            return;
        }
        error = EEXIST;
    }
}

bool LockedTemporary::refused() const
{
    return error == EACCES || error == EPERM || error == EROFS;
}

void LockedTemporary::remove() const
{
    ::unlink(path.constData());
}

namespace {

// ".lexiprobe-XXXXXX" or ".lexiprobe-backup-XXXXXX", as mkostemp fills them.
bool isOurTemporaryName(const char* name)
{
    static const char* const prefixes[] = {".lexiprobe-backup-", ".lexiprobe-"};
    for (const char* prefix : prefixes) {
        const size_t length = std::strlen(prefix);
        if (std::strncmp(name, prefix, length) != 0)
            continue;
        const char* rest = name + length;
        if (std::strlen(rest) != 6)
            continue;
        bool random = true;
        for (const char* c = rest; *c; ++c)
            random = random && ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                                (*c >= '0' && *c <= '9'));
        if (random)
            return true;
    }
    return false;
}

} // namespace

void removeStaleFiles(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isOurTemporaryName(entry->d_name))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        struct stat named {};
        // Only regular files owned by the effective user are considered; O_NOFOLLOW then refuses a
        // symbolic link swapped in after lstat.
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid())
            continue;
        Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A save that is running holds its file locked.
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat held {};
        // After the lock, the name is checked again against the open file, so a file replaced
        // under that name in between is not unlinked.
        if (::fstat(fd.get(), &held) == 0 && ::lstat(path.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            ::unlink(path.constData());
    }
    ::closedir(dir);
}
