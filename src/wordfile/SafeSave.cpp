#include "SafeSave.h"

#include "OsFailure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

// A file descriptor closed when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

int lastError(int fallback = EIO)
{
    return errno != 0 ? errno : fallback;
}

// The file a save ends in: through symbolic links, the last target, also
// where that does not exist yet. Nothing for a loop or a chain too long to
// follow.
std::optional<QString> finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == 40)
            return std::nullopt;
        info = QFileInfo(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// 0 or the errno of the failed write.
int writeAll(const SaveCalls& calls, int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t written = calls.write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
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

// Copies the extended attributes (ACLs among them); false when the file has
// some that cannot be copied.
bool copyExtendedAttributes(int from, int to)
{
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    if (size == 0)
        return true;
    QByteArray names(size, '\0');
    if (::flistxattr(from, names.data(), names.size()) != size)
        return false;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t valueSize = ::fgetxattr(from, name.constData(), nullptr, 0);
        if (valueSize < 0)
            return false;
        QByteArray value(valueSize, '\0');
        if (::fgetxattr(from, name.constData(), value.data(), value.size()) != valueSize ||
            ::fsetxattr(to, name.constData(), value.constData(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// Makes the rename or the removal of the backup survive a power cut.
bool syncFolder(const QByteArray& folder, const SaveCalls& calls)
{
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && calls.syncFolder(fd.get()) == 0;
}

// A new hidden file in `folder`, "<prefix>XXXXXX". The name is short, so a
// file whose own name is as long as the system allows can still be saved.
struct TemporaryFile {
    QByteArray path;
    Descriptor fd;
    int error = 0;

    TemporaryFile(const QByteArray& folder, const char* prefix, const SaveCalls& calls)
        : path(folder + '/' + prefix + "XXXXXX")
    {
        errno = 0;
        const int made = calls.makeTemporary(path.data(), O_CLOEXEC);
        if (made < 0)
            error = lastError(EACCES);
        else
            fd.reset(made);
    }
    bool made() const { return error == 0; }
    // The folder takes no new files, though the file itself may be written.
    bool refused() const { return error == EACCES || error == EPERM || error == EROFS; }
    void remove() const { ::unlink(path.constData()); }
};

// Writes `bytes` over the open file from its start and cuts it there; 0 or errno.
int overwrite(const SaveCalls& calls, int fd, const QByteArray& bytes)
{
    errno = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return lastError();
    if (const int error = writeAll(calls, fd, bytes))
        return error;
    errno = 0;
    if (::ftruncate(fd, bytes.size()) != 0 || calls.sync(fd) != 0)
        return lastError();
    return 0;
}

// The largest old file written over in place: that of a word file.
constexpr qint64 maxInPlaceBytes = 64 * 1024 * 1024;

// Writes the file in place. With `backup`, a copy of the old contents lies
// beside it until the new ones are synced; without, or where the folder
// takes no backup, only the copy in memory puts the old contents back after
// a failed write.
SaveOutcome saveInPlace(const QString& path, const QByteArray& target, const QByteArray& folder,
                        const QByteArray& bytes, bool backup, const SaveCalls& calls)
{
    errno = 0;
    Descriptor file(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return {failureOfOpen(path, lastError())};
    // The old contents are kept in memory to put back; a file larger than
    // any word file is not written over.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {failureFromErrno(lastError())};
    if (info.st_size > maxInPlaceBytes)
        return {FailureCode::FileTooLarge};
    QByteArray old;
    if (!readAll(file.get(), old))
        return {failureFromErrno(lastError())};

    SaveOutcome outcome{FailureCode::None, SaveMethod::InPlace};
    std::optional<TemporaryFile> copy;
    if (backup) {
        copy.emplace(folder, ".lexiprobe-backup-", calls);
        if (copy->made()) {
            int error = writeAll(calls, copy->fd.get(), old);
            if (!error && calls.sync(copy->fd.get()) != 0)
                error = lastError();
            if (!error && calls.close(copy->fd.release()) != 0)
                error = lastError();
            if (error) {
                copy->remove();
                return {failureFromErrno(error)};
            }
            outcome.method = SaveMethod::InPlaceWithBackup;
        } else if (!copy->refused()) {
            return {failureOfOpen(path, copy->error)};
        } else {
            copy.reset();
        }
    }

    if (const int error = overwrite(calls, file.get(), bytes)) {
        // Put the old contents back; the backup goes only once they are.
        if (overwrite(calls, file.get(), old) == 0 && copy)
            copy->remove();
        return {failureFromErrno(error), outcome.method};
    }
    errno = 0;
    if (calls.close(file.release()) != 0)
        return {failureFromErrno(lastError()), outcome.method};
    if (copy)
        copy->remove();
    outcome.folderUnsynced = !syncFolder(folder, calls);
    return outcome;
}

} // namespace

const SaveCalls& SaveCalls::system()
{
    static const SaveCalls calls{::mkostemp, ::write, ::fsync, ::close, ::fchown, ::fsync};
    return calls;
}

SaveOutcome saveFileSafely(const QString& path, const QByteArray& bytes, const SaveCalls& calls)
{
    if (path.isEmpty())
        return {FailureCode::BadFileName};
    const std::optional<QString> resolved = finalTarget(path);
    if (!resolved)
        return {failureFromErrno(ELOOP)};
    const QFileInfo targetInfo(*resolved);
    const QByteArray target = QFile::encodeName(targetInfo.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());

    struct stat old {};
    errno = 0;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return {failureOfOpen(path, lastError())};
    if (exists && S_ISDIR(old.st_mode))
        return {FailureCode::CannotOpen};
    if (exists && !S_ISREG(old.st_mode))
        return {FailureCode::NotAFile};
    if (exists && old.st_nlink > 1) // a rename would split the file from its other names
        return saveInPlace(path, target, folder, bytes, true, calls);

    TemporaryFile temp(folder, ".lexiprobe-", calls);
    if (!temp.made()) {
        if (exists && temp.refused() && ::access(target.constData(), W_OK) == 0)
            return saveInPlace(path, target, folder, bytes, false, calls);
        if (!QFileInfo(targetInfo.absolutePath()).isDir())
            return {FailureCode::PathNotFound};
        return {failureFromErrno(temp.error)};
    }

    const int fd = temp.fd.get();
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (exists) {
        struct stat mine {};
        const bool otherOwner =
            ::fstat(fd, &mine) != 0 || mine.st_uid != old.st_uid || mine.st_gid != old.st_gid;
        Descriptor source(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        // What a rename cannot keep is kept by writing in place.
        if ((otherOwner && calls.fchown(fd, old.st_uid, old.st_gid) != 0) || source.get() < 0 ||
            !copyExtendedAttributes(source.get(), fd)) {
            temp.remove();
            return saveInPlace(path, target, folder, bytes, true, calls);
        }
    }
    // After the owner, which may clear the set-id bits.
    int error = ::fchmod(fd, mode) == 0 ? 0 : lastError();
    if (!error)
        error = writeAll(calls, fd, bytes);
    errno = 0;
    if (!error && calls.sync(fd) != 0)
        error = lastError();
    errno = 0;
    if (!error && calls.close(temp.fd.release()) != 0)
        error = lastError();
    errno = 0;
    if (!error && ::rename(temp.path.constData(), target.constData()) != 0)
        error = lastError();
    if (error) {
        temp.remove();
        return {failureFromErrno(error)};
    }
    SaveOutcome outcome;
    outcome.folderUnsynced = !syncFolder(folder, calls);
    return outcome;
}
