#include "Import.h"

#include "DelimitedText.h"
#include "Kvtml.h"
#include "LargeBuffer.h"
#include "wordfile/OsFailure.h"
#include "wordfile/WordFile.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ImportResult fromWordFile(const QByteArray& bytes)
{
    ImportResult result;
    result.format = ImportFormat::WordFile;
    const WordFileResult read = decodeWordFile(bytes, result.entries);
    result.code = read.code;
    if (read.code == FailureCode::TooManyWords)
        result.reason =
            QStringLiteral("it holds more words than Lexiprobe can keep (%1)").arg(maxWords);
    return result;
}

ImportResult failure(FailureCode code)
{
    ImportResult result;
    result.code = code;
    return result;
}

} // namespace

bool looksLikeWordFile(QByteArrayView bytes)
{
    // The first record as far as the bytes go: a priority, then seven quoted
    // texts separated by commas, then a line end. A spreadsheet's CSV of a
    // number and quoted texts parts from it by its number of fields.
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    if (i < n && bytes[i] == '-')
        ++i;
    const qsizetype digits = i;
    while (i < n && bytes[i] >= '0' && bytes[i] <= '9')
        ++i;
    if (i == digits || i >= n || bytes[i] != ',')
        return false;
    ++i;
    for (int field = 0; field < WordEntry::textCount; ++field) {
        if (i >= n)
            return field > 0;
        if (bytes[i] != '"')
            return false;
        const qsizetype close = bytes.indexOf('"', i + 1);
        if (close < 0)
            return true; // the bytes end inside the text
        i = close + 1;
        if (i >= n)
            return true;
        const bool last = field == WordEntry::textCount - 1;
        if (last)
            return bytes[i] == '\r' || bytes[i] == '\n';
        if (bytes[i] != ',')
            return false;
        ++i;
    }
    return false;
}

ImportResult importBytes(QByteArray bytes)
{
    if (looksLikeXml(bytes))
        return readKvtml(std::move(bytes));
    if (looksLikeWordFile(bytes))
        return fromWordFile(bytes);
    return readDelimitedText(bytes);
}

ImportResult importFile(const QString& path)
{
    // Without blocking: a pipe must not hold the window while it waits for
    // a writer. Only a regular file is read at all.
    errno = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(failureOfOpen(path, errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failure(failureFromErrno(errno));
    if (S_ISDIR(info.st_mode))
        return failure(FailureCode::CannotOpen);
    if (!S_ISREG(info.st_mode))
        return failure(FailureCode::NotAFile);
    if (info.st_size > maxWordFileBytes)
        return failure(FailureCode::FileTooLarge);

    // The size may change while the file is read; no more than the limit
    // and one byte is ever taken in.
    // The bytes are read straight into their buffer, sized for what the
    // file held when it was opened and grown if it has grown since.
    QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maxWordFileBytes + 1));
        errno = 0;
        const ssize_t got =
            ::read(fd, bytes.data() + length, static_cast<size_t>(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(failureFromErrno(errno != 0 ? errno : EIO));
        if (got == 0)
            break;
        length += got;
        if (length > maxWordFileBytes)
            return failure(FailureCode::FileTooLarge);
    }
    bytes.truncate(length);
    return importBytes(std::move(bytes));
}
