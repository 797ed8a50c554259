#include "OsFailure.h"

#include <QFileInfo>

#include <cerrno>

FailureCode failureFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return FailureCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return FailureCode::CannotOpen;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return FailureCode::DiskFull;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
        return FailureCode::BadFileName;
    default:
        return FailureCode::DeviceIO;
    }
}

FailureCode failureOfOpen(const QString& path, int error)
{
    if (path.isEmpty())
        return FailureCode::BadFileName;
    const QFileInfo info(path);
    if (info.isDir())
        return FailureCode::CannotOpen;
    if (!QFileInfo(info.absolutePath()).isDir())
        return FailureCode::PathNotFound;
    return error != 0 ? failureFromErrno(error) : FailureCode::CannotOpen;
}
