#include "AtomicSave.h"

#include "OsFailure.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes the rename that committed the file survive a power cut.
void syncFolderOf(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FailureCode saveFileAtomically(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return failureOfOpen(path, 0);

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failureOfOpen(path, errno);

    // One write, then flush: commit() alone can report success over a file
    // cut short when the disk fills during its own final flush.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        const QFileDevice::FileError qtError = file.error();
        file.cancelWriting();
        return failureOfIo(error, qtError);
    }
    errno = 0;
    if (!file.commit())
        return failureOfIo(errno, file.error());

    syncFolderOf(path);
    return FailureCode::None;
}
