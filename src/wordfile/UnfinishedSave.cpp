#include "UnfinishedSave.h"

#include "FileName.h"
#include "FileSteps.h"
#include "OsFailure.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray recordPrefix = "unfinished-save-";
const QByteArray recordMagic = "Lexiprobe unfinished save 1";

QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Makes the folder and those above it that are missing, private to the user.
int makeFolder(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash < 0)
            return 0;
    }
}

struct Record {
    QByteArray target;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 oldSize = -1, newSize = -1;
    QByteArray oldDigest, newDigest;
    QByteArray oldContents;
};

// The record as written, or nothing for one cut short or not ours.
std::optional<Record> parseRecord(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.size() != 6 || lines[0] != recordMagic)
        return std::nullopt;
    Record record;
    bool ok = true;
    const auto field = [&](int line, const char* name) {
        const QList<QByteArray> words = lines[line].split(' ');
        ok = ok && !words.isEmpty() && words.first() == name;
        return words;
    };
    const QList<QByteArray> file = field(1, "file");
    const QList<QByteArray> device = field(2, "device");
    const QList<QByteArray> inode = field(3, "inode");
    const QList<QByteArray> old = field(4, "old");
    const QList<QByteArray> fresh = field(5, "new");
    if (!ok || file.size() != 2 || device.size() != 2 || inode.size() != 2 || old.size() != 3 ||
        fresh.size() != 3)
        return std::nullopt;
    bool numbers[4] = {};
    record.target = QByteArray::fromHex(file[1]);
    record.device = device[1].toULongLong(&numbers[0]);
    record.inode = inode[1].toULongLong(&numbers[1]);
    record.oldSize = old[1].toLongLong(&numbers[2]);
    record.newSize = fresh[1].toLongLong(&numbers[3]);
    record.oldDigest = old[2];
    record.newDigest = fresh[2];
    record.oldContents = bytes.mid(end + 2);
    for (bool number : numbers)
        ok = ok && number;
    if (!ok || record.target.isEmpty() || record.oldContents.size() != record.oldSize ||
        digest(record.oldContents) != record.oldDigest)
        return std::nullopt;
    return record;
}

// Whether the file at `path` holds exactly the contents of that size and digest.
bool holds(const QByteArray& path, qint64 size, const QByteArray& expected)
{
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size != size)
        return false;
    QByteArray contents;
    return readAll(fd.get(), contents) && digest(contents) == expected;
}

// The record at `path`, opened and locked; nothing when a running save holds it.
Descriptor lockRecord(const QByteArray& path)
{
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return Descriptor();
    struct stat held {
    }, named{};
    if (::fstat(fd.get(), &held) != 0 || ::lstat(path.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return Descriptor();
    return fd;
}

void removeRecord(const QByteArray& path)
{
    ::unlink(path.constData());
    syncFolder(folderOf(path), SaveCalls::system());
}

} // namespace

QByteArray unfinishedSaveFolder()
{
    QByteArray base = qgetenv("XDG_STATE_HOME");
    if (!base.startsWith('/')) {
        QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/')) {
            const passwd* user = ::getpwuid(::geteuid());
            home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray("/tmp");
        }
        base = home + "/.local/state";
    }
    while (base.size() > 1 && base.endsWith('/'))
        base.chop(1);
    return base + "/lexiprobe";
}

SaveRecord::~SaveRecord()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

FailureCode SaveRecord::make(const QByteArray& target, const struct stat& info,
                             const QByteArray& oldContents, const QByteArray& newContents,
                             const SaveCalls& calls)
{
    const QByteArray folder = unfinishedSaveFolder();
    if (const int error = makeFolder(folder))
        return error == ENOSPC || error == EDQUOT ? FailureCode::DiskFull
                                                  : FailureCode::OldContentsNotKept;
    LockedTemporary file(folder, recordPrefix.constData(), calls);
    if (!file.made())
        return file.error == ENOSPC || file.error == EDQUOT ? FailureCode::DiskFull
                                                            : FailureCode::OldContentsNotKept;
    const QByteArray header = recordMagic + "\nfile " + target.toHex() + "\ndevice " +
                              QByteArray::number(quint64(info.st_dev)) + "\ninode " +
                              QByteArray::number(quint64(info.st_ino)) + "\nold " +
                              QByteArray::number(oldContents.size()) + ' ' + digest(oldContents) +
                              "\nnew " + QByteArray::number(newContents.size()) + ' ' +
                              digest(newContents) + "\n\n";
    int error = writeAll(calls, file.fd.get(), header);
    if (!error)
        error = writeAll(calls, file.fd.get(), oldContents);
    errno = 0;
    if (!error && calls.sync(file.fd.get()) != 0)
        error = lastError();
    errno = 0;
    if (!error && calls.close(file.fd.release()) != 0)
        error = lastError();
    errno = 0;
    if (!error && !syncFolder(folder, calls))
        error = lastError();
    if (error) {
        file.remove();
        return failureFromErrno(error);
    }
    m_path = file.path;
    m_lock = file.lock.release();
    return FailureCode::None;
}

void SaveRecord::remove(const SaveCalls& calls)
{
    if (m_path.isEmpty())
        return;
    ::unlink(m_path.constData());
    syncFolder(folderOf(m_path), calls);
    m_path.clear();
    if (m_lock >= 0)
        ::close(std::exchange(m_lock, -1));
}

QList<UnfinishedSave> findUnfinishedSaves(const QString& filePath)
{
    QList<UnfinishedSave> found;
    const QByteArray folder = unfinishedSaveFolder();
    // The file asked about, under any of its names.
    std::optional<QByteArray> wanted;
    struct stat wantedInfo {};
    bool wantedExists = false;
    if (!filePath.isEmpty()) {
        wanted = finalTarget(fileNameBytes(absoluteFileName(filePath)));
        if (!wanted)
            return found;
        wantedExists = ::stat(wanted->constData(), &wantedInfo) == 0;
    }

    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return found;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (QByteArrayView(entry->d_name).startsWith(recordPrefix))
            names << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    for (const QByteArray& name : std::as_const(names)) {
        const QByteArray path = folder + '/' + name;
        const Descriptor fd = lockRecord(path);
        if (fd.get() < 0)
            continue;
        QByteArray bytes;
        if (!readAll(fd.get(), bytes))
            continue;
        const std::optional<Record> record = parseRecord(bytes);
        if (!record) {
            // Cut off while it was written, before its file was touched.
            removeRecord(path);
            continue;
        }
        if (wanted && record->target != *wanted &&
            !(wantedExists && wantedInfo.st_dev == record->device &&
              wantedInfo.st_ino == record->inode))
            continue;
        if (holds(record->target, record->newSize, record->newDigest) ||
            holds(record->target, record->oldSize, record->oldDigest)) {
            removeRecord(path);
            continue;
        }
        found.append(
            {fileNameFromBytes(path), fileNameFromBytes(record->target), record->oldContents});
    }
    return found;
}

FailureCode restoreUnfinishedSave(const UnfinishedSave& save, const SaveCalls& calls)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    const Descriptor lock = lockRecord(recordPath);
    if (lock.get() < 0)
        return FailureCode::AlreadyOpen; // another instance is putting it back
    const QByteArray target = fileNameBytes(save.filePath);
    errno = 0;
    Descriptor file(::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT) {
        const SaveOutcome outcome = saveFileSafely(save.filePath, save.oldContents, calls);
        if (outcome.ok())
            removeRecord(recordPath);
        return outcome.code;
    }
    if (file.get() < 0)
        return failureOfOpen(save.filePath, lastError());
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failureFromErrno(lastError());
    if (!S_ISREG(info.st_mode))
        return FailureCode::NotAFile;
    // In place, as it was saved: the record holds these contents until they
    // are synced, so a kill now leaves it to be offered again.
    if (const int error = overwrite(calls, file.get(), save.oldContents))
        return failureFromErrno(error);
    errno = 0;
    if (calls.close(file.release()) != 0)
        return failureFromErrno(lastError());
    removeRecord(recordPath);
    return FailureCode::None;
}

void discardUnfinishedSave(const UnfinishedSave& save)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    if (lockRecord(recordPath).get() >= 0)
        removeRecord(recordPath);
}
