#include "UnfinishedSave.h"

#include "FileName.h"
#include "FileReading.h"
#include "FileSteps.h"
#include "OsFailure.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray recordPrefix = "unfinished-save-";
// Version 1 records (of older versions) keep the old contents only; version
// 2 records keep the new contents after them, to tell the damaged file from
// one that replaced it.
const QByteArray recordMagicV1 = "Lexiprobe unfinished save 1";
const QByteArray recordMagic = "Lexiprobe unfinished save 2";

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
    std::optional<QByteArray> newContents; // not in version 1 records
};

// The record as written, or nothing for one cut short or not ours.
std::optional<Record> parseRecord(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.size() != 6 || (lines[0] != recordMagic && lines[0] != recordMagicV1))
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
    for (bool number : numbers)
        ok = ok && number;
    const qint64 payload = bytes.size() - (end + 2);
    const bool withNew = lines[0] == recordMagic;
    if (!ok || record.target.isEmpty() || record.oldSize < 0 || record.newSize < 0 ||
        payload != record.oldSize + (withNew ? record.newSize : 0))
        return std::nullopt;
    record.oldContents = bytes.mid(end + 2, record.oldSize);
    if (digest(record.oldContents) != record.oldDigest)
        return std::nullopt;
    if (withNew) {
        record.newContents = bytes.mid(end + 2 + record.oldSize);
        if (digest(*record.newContents) != record.newDigest)
            return std::nullopt;
    }
    return record;
}

// Whether `now` is what a cut in writing `fresh` over `old` in place can
// leave: its size between theirs, each byte the old or the new one at its
// place (a kill leaves a new start and an old end; a power cut may leave
// blocks of either), or a zero past the old end, where the size grew before
// the data came.
bool leftByCut(const QByteArray& now, const QByteArray& old, const QByteArray& fresh)
{
    if (now.size() < std::min(old.size(), fresh.size()) ||
        now.size() > std::max(old.size(), fresh.size()))
        return false;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const char byte = now[i];
        if (!((i < old.size() && byte == old[i]) || (i < fresh.size() && byte == fresh[i]) ||
              (i >= old.size() && byte == 0)))
            return false;
    }
    return true;
}

// What the record's file holds now, judged against the save that was cut
// off; nothing when it holds the old or the new contents whole.
std::optional<UnfinishedSave> judgeFile(const Record& record)
{
    UnfinishedSave save;
    save.filePath = fileNameFromBytes(record.target);
    save.oldContents = record.oldContents;
    FileContents file = readFileBytes(save.filePath);
    if (file.missing) {
        save.fileNow = UnfinishedSave::FileNow::Gone;
        return save;
    }
    save.permissions = (file.mode & 0666) | 0600; // the copies stay the user's to read
    save.fileNow = UnfinishedSave::FileNow::Replaced;
    // Not a file at all, or larger than any word file: a replacement.
    if (file.special || file.code == FailureCode::FileTooLarge)
        return save;
    if (!file.ok()) {
        // Whether it is damaged cannot be told; putting back would fail the
        // same way, so this is reported and the record kept.
        save.fileNow = UnfinishedSave::FileNow::Damaged;
        save.unreadable = file.code;
        return save;
    }
    QByteArray& now = file.bytes;
    // Only a size a cut can leave is the damaged file.
    const qint64 smaller = std::min(record.oldSize, record.newSize);
    const qint64 larger = std::max(record.oldSize, record.newSize);
    if (now.size() < smaller || now.size() > larger)
        return save;
    if ((now.size() == record.oldSize && digest(now) == record.oldDigest) ||
        (now.size() == record.newSize && digest(now) == record.newDigest))
        return std::nullopt; // whole: nothing was lost
    // The file the record was made for, as the cut left it. A record of an
    // older version has no new contents to check the bytes against.
    const bool sameFile = file.device == record.device && file.inode == record.inode;
    const bool cutShape = record.newContents
                              ? leftByCut(now, record.oldContents, *record.newContents)
                              : now.size() >= smaller && now.size() <= larger;
    if (sameFile && cutShape) {
        save.fileNow = UnfinishedSave::FileNow::Damaged;
        save.contentsNow = std::move(now);
    }
    return save;
}

// "words (damaged).dat", "words (damaged 2).dat", ...
QByteArray copyName(const QByteArray& fileName, const QByteArray& what, int number)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype stemEnd = dot > 0 ? dot : fileName.size();
    return fileName.left(stemEnd) + " (" + what +
           (number > 1 ? ' ' + QByteArray::number(number) : QByteArray()) + ')' +
           fileName.mid(stemEnd);
}

// Writes `contents` into a new file named after `target` (see KeptCopy),
// synced with its folder.
KeptCopy writeCopy(const QByteArray& target, const QByteArray& what, const QByteArray& contents,
                   mode_t permissions, const SaveCalls& calls)
{
    const QByteArray fileName = target.mid(target.lastIndexOf('/') + 1);
    const QByteArray stateFolder = unfinishedSaveFolder();
    int error = EEXIST;
    for (const QByteArray& folder : {folderOf(target), stateFolder}) {
        if (folder == stateFolder && makeFolder(folder) != 0)
            break;
        for (int number = 1; number <= 999; ++number) {
            const QByteArray path = folder + '/' + copyName(fileName, what, number);
            errno = 0;
            Descriptor fd(::open(path.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 permissions));
            if (fd.get() < 0 && errno == EEXIST)
                continue;
            if (fd.get() < 0) {
                error = lastError();
                break; // this folder takes no new file: the next one may
            }
            error = writeAll(calls, fd.get(), contents);
            errno = 0;
            if (!error && calls.sync(fd.get()) != 0)
                error = lastError();
            errno = 0;
            if (!error && calls.close(fd.release()) != 0)
                error = lastError();
            errno = 0;
            if (!error && !syncFolder(folder, calls))
                error = lastError();
            if (!error)
                return {FailureCode::None, fileNameFromBytes(path)};
            ::unlink(path.constData()); // made here: no copy half written stays
            break;
        }
    }
    return {failureFromErrno(error)};
}

// "unfinished-save-XXXXXX" as mkostemp fills it; not a copy kept in the
// same folder, such as "unfinished-save-notes (damaged).dat".
bool isRecordName(QByteArrayView name)
{
    if (!name.startsWith(recordPrefix) || name.size() != recordPrefix.size() + 6)
        return false;
    return std::all_of(name.begin() + recordPrefix.size(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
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
    if (!error)
        error = writeAll(calls, file.fd.get(), newContents);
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
        if (isRecordName(entry->d_name))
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
        std::optional<UnfinishedSave> save = judgeFile(*record);
        if (!save) {
            removeRecord(path);
            continue;
        }
        save->recordPath = fileNameFromBytes(path);
        found.append(std::move(*save));
    }
    return found;
}

KeptCopy copyDamagedFile(const UnfinishedSave& save, const SaveCalls& calls)
{
    if (save.unreadable != FailureCode::None)
        return {save.unreadable};
    return writeCopy(fileNameBytes(save.filePath), "damaged", save.contentsNow, save.permissions,
                     calls);
}

void removeDamagedCopy(const UnfinishedSave& save, const QString& copyPath)
{
    const QByteArray path = fileNameBytes(copyPath);
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    QByteArray held;
    if (fd.get() >= 0 && readAll(fd.get(), held) && held == save.contentsNow) {
        ::unlink(path.constData());
        syncFolder(folderOf(path), SaveCalls::system());
    }
}

PutBack restoreUnfinishedSave(const UnfinishedSave& save, const SaveCalls& calls)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    const Descriptor lock = lockRecord(recordPath);
    QByteArray bytes;
    if (lock.get() < 0 || !readAll(lock.get(), bytes))
        return {FailureCode::AlreadyOpen}; // another instance is putting it back
    const std::optional<Record> record = parseRecord(bytes);
    if (!record)
        return {FailureCode::AlreadyOpen};
    const QByteArray target = fileNameBytes(save.filePath);
    errno = 0;
    Descriptor file(::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0 && (errno == ENOENT || errno == ENOTDIR))
        return {FailureCode::None, UnfinishedSave::FileNow::Gone};
    if (file.get() < 0)
        return {failureOfOpen(save.filePath, lastError())};
    // Still the damaged file, holding what was copied: anything else came
    // after the question and is not written over.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {failureFromErrno(lastError())};
    QByteArray now;
    if (!S_ISREG(info.st_mode) || info.st_dev != record->device || info.st_ino != record->inode ||
        info.st_size != save.contentsNow.size())
        return {FailureCode::None, UnfinishedSave::FileNow::Replaced};
    if (!readAll(file.get(), now))
        return {failureFromErrno(lastError())};
    if (now != save.contentsNow)
        return {FailureCode::None, UnfinishedSave::FileNow::Replaced};
    // In place, as it was saved: the record holds these contents until they
    // are synced, so a kill now leaves it to be offered again.
    if (const int error = overwrite(calls, file.get(), save.oldContents))
        return {failureFromErrno(error)};
    errno = 0;
    if (calls.close(file.release()) != 0)
        return {failureFromErrno(lastError())};
    removeRecord(recordPath);
    return {};
}

KeptCopy keepOldContentsAside(const UnfinishedSave& save, const SaveCalls& calls)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    const Descriptor lock = lockRecord(recordPath);
    if (lock.get() < 0)
        return {FailureCode::AlreadyOpen};
    const KeptCopy copy = writeCopy(fileNameBytes(save.filePath), "before cut-off save",
                                    save.oldContents, save.permissions, calls);
    if (copy.ok())
        removeRecord(recordPath);
    return copy;
}

void discardUnfinishedSave(const UnfinishedSave& save)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    if (lockRecord(recordPath).get() >= 0)
        removeRecord(recordPath);
}
