/*
 * Turns what the system reports about a failed file operation into a FailureCode: failureFromErrno
 * maps errno values, and failureOfOpen first checks the path itself before falling back on that
 * map.
 */
#include "OsFailure.h"

#include "FileName.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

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
    // Any errno not listed above, including 0, counts as a device error.
    default:
        return FailureCode::DeviceIO;
    }
}

FailureCode failureOfOpen(const QString& path, int error)
{
    if (path.isEmpty())
        return FailureCode::BadFileName;
    const QByteArray file = fileNameBytes(absoluteFileName(path));
    struct stat info {};
    if (::stat(file.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return FailureCode::CannotOpen;
    // The parent is everything before the last slash, kept at least one byte long: "/a/w.dat"
    // gives "/a", and "/w.dat" (slash at 0) gives "/".
    const QByteArray folder = file.left(std::max<qsizetype>(file.lastIndexOf('/'), 1));
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return FailureCode::PathNotFound;
    // An errno of 0 gets CannotOpen, because both path checks have passed by this point.
    return error != 0 ? failureFromErrno(error) : FailureCode::CannotOpen;
}
