#include "FileReading.h"

#include "FileName.h"
#include "LargeBuffer.h"
#include "OsFailure.h"
#include "WordFile.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileContents readFile(const QString& path, qsizetype most, bool whole)
{
    FileContents file;
    // Without blocking: a pipe must not hold the window while it waits for
    // a writer.
    errno = 0;
    const int fd = ::open(fileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        file.missing = error == ENOENT || error == ENOTDIR;
        file.code = failureOfOpen(path, error);
        return file;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.code = failureFromErrno(errno);
        return file;
    }
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.mode = info.st_mode;
    if (!S_ISREG(info.st_mode)) {
        file.special = true;
        file.code = S_ISDIR(info.st_mode) ? FailureCode::CannotOpen : FailureCode::NotAFile;
        return file;
    }
    if (whole && info.st_size > maxWordFileBytes) {
        file.code = FailureCode::FileTooLarge;
        return file;
    }

    // The bytes are read straight into their buffer, sized for what the
    // file held when it was opened and grown if it has grown since; the
    // size may change while it is read, and no more than the limit and one
    // byte is ever taken in.
    const qsizetype limit = whole ? maxWordFileBytes + 1 : most;
    QByteArray& bytes = file.bytes;
    bytes = QByteArray(std::min<qsizetype>(static_cast<qsizetype>(info.st_size) + 1, limit),
                       Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length == limit)
                break;
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit));
        }
        errno = 0;
        const ssize_t got =
            ::read(fd, bytes.data() + length, static_cast<size_t>(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.code = failureFromErrno(errno != 0 ? errno : EIO);
            bytes.clear();
            return file;
        }
        if (got == 0)
            break;
        length += got;
    }
    if (whole && length > maxWordFileBytes) {
        file.code = FailureCode::FileTooLarge;
        bytes.clear();
        return file;
    }
    bytes.truncate(length);
    return file;
}

} // namespace

FileContents readFileBytes(const QString& path)
{
    return readFile(path, maxWordFileBytes + 1, true);
}

FileContents readFileStart(const QString& path, qsizetype most)
{
    return readFile(path, std::max<qsizetype>(most, 1), false);
}
