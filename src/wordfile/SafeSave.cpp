#include "SafeSave.h"

#include "FileName.h"
#include "FileSteps.h"
#include "OsFailure.h"
#include "UnfinishedSave.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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

// The largest old file written over in place: that of a word file.
constexpr qint64 maxInPlaceBytes = 64 * 1024 * 1024;

// The file is whole again: what killed saves left beside it can go, and a
// file kept as a cut left it is no longer known as cut.
SaveOutcome finished(SaveOutcome outcome, const QByteArray& target, const QByteArray& folder,
                     const SaveCalls& calls)
{
    outcome.folderUnsynced = !syncFolder(folder, calls);
    removeStaleFiles(folder);
    forgetCutFile(target);
    return outcome;
}

// Writes the file in place. First the old contents go into a record in the
// state folder, with the new ones and the file's device and inode, synced;
// only then is the file written over and synced, and the record removed. A
// kill in between leaves the record, and the old contents are offered back
// at the next start or Load of the file, if it is still the file the cut
// left. A failed write puts the old contents back at once.
SaveOutcome saveInPlace(const QString& path, const QByteArray& target, const QByteArray& folder,
                        const QByteArray& bytes, const SaveCalls& calls)
{
    errno = 0;
    Descriptor file(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return {failureOfOpen(path, lastError())};
    // The old contents are read whole to be kept; a file larger than any
    // word file is not written over.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {failureFromErrno(lastError())};
    if (info.st_size > maxInPlaceBytes)
        return {FailureCode::FileTooLarge};
    QByteArray old;
    if (!readAll(file.get(), old))
        return {failureFromErrno(lastError())};

    SaveRecord record;
    if (const FailureCode code = record.make(target, info, old, bytes, calls);
        code != FailureCode::None)
        return {code, SaveMethod::InPlace};

    if (const int error = overwrite(calls, file.get(), bytes)) {
        // The record goes only once the old contents are back.
        if (overwrite(calls, file.get(), old) == 0)
            record.remove(calls);
        return {failureFromErrno(error), SaveMethod::InPlace};
    }
    errno = 0;
    if (calls.close(file.release()) != 0)
        return {failureFromErrno(lastError()), SaveMethod::InPlace};
    record.remove(calls);
    return finished({FailureCode::None, SaveMethod::InPlace}, target, folder, calls);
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
    const std::optional<QByteArray> resolved = finalTarget(fileNameBytes(absoluteFileName(path)));
    if (!resolved)
        return {failureFromErrno(ELOOP)};
    const QByteArray& target = *resolved;
    const QByteArray folder = folderOf(target);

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
        return saveInPlace(path, target, folder, bytes, calls);

    LockedTemporary temp(folder, ".lexiprobe-", calls);
    if (!temp.made()) {
        if (exists && temp.refused() && ::access(target.constData(), W_OK) == 0)
            return saveInPlace(path, target, folder, bytes, calls);
        struct stat folderInfo {};
        if (::stat(folder.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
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
            return saveInPlace(path, target, folder, bytes, calls);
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
    return finished({}, target, folder, calls);
}
