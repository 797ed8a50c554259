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
// A file kept as a cut left it, at the user's word: known as cut until it
// is saved whole or changes.
const QByteArray cutMarkPrefix = "cut-file-";
const QByteArray cutMarkMagic = "Lexiprobe cut file 1";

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

// The header lines of a file of the state folder, up to the blank line that
// ends them, and a reader of its "name value..." fields that notes any
// line not as expected.
struct Header {
    QList<QByteArray> lines;
    qsizetype end = -1; // where the blank line starts
    bool ok = true;

    explicit Header(const QByteArray& bytes) : end(bytes.indexOf("\n\n"))
    {
        if (end >= 0)
            lines = bytes.left(end).split('\n');
    }
    QList<QByteArray> field(int line, const char* name, qsizetype words)
    {
        QList<QByteArray> found =
            line < lines.size() ? lines[line].split(' ') : QList<QByteArray>();
        ok = ok && found.size() == words && found.first() == name;
        return found;
    }
};

// The record as written, or nothing for one cut short or not ours.
std::optional<Record> parseRecord(const QByteArray& bytes)
{
    Header header(bytes);
    const qsizetype end = header.end;
    const QList<QByteArray>& lines = header.lines;
    if (end < 0 || lines.size() != 6 || (lines[0] != recordMagic && lines[0] != recordMagicV1))
        return std::nullopt;
    Record record;
    const QList<QByteArray> file = header.field(1, "file", 2);
    const QList<QByteArray> device = header.field(2, "device", 2);
    const QList<QByteArray> inode = header.field(3, "inode", 2);
    const QList<QByteArray> old = header.field(4, "old", 3);
    const QList<QByteArray> fresh = header.field(5, "new", 3);
    bool ok = header.ok;
    if (!ok)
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
        save.device = file.device;
        save.inode = file.inode;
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

// Whether the regular file at `path` holds `contents`, no more, no less.
bool holds(const QByteArray& path, const QByteArray& contents)
{
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    QByteArray held;
    return fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size == contents.size() && readAll(fd.get(), held) && held == contents;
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
            if (fd.get() < 0 && errno == EEXIST) {
                // Made for the same cut before (the question was put off):
                // that copy is the one, not a second of it.
                if (holds(path, contents))
                    return {FailureCode::None, fileNameFromBytes(path)};
                continue;
            }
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

// "<prefix>XXXXXX" as mkostemp fills it; not a copy kept in the same
// folder, such as "unfinished-save-notes (damaged).dat".
bool isStateFileName(QByteArrayView name, const QByteArray& prefix)
{
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The paths of the state folder's files made with `prefix`, in the order
// of their names.
QList<QByteArray> stateFiles(const QByteArray& prefix)
{
    const QByteArray folder = unfinishedSaveFolder();
    QList<QByteArray> paths;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return paths;
    while (const dirent* entry = ::readdir(dir)) {
        if (isStateFileName(entry->d_name, prefix))
            paths << folder + '/' + entry->d_name;
    }
    ::closedir(dir);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The file a search asks about, under any of its names: its final target
// and what the system knows of it, when it exists.
struct WantedFile {
    QByteArray target;
    struct stat info {};
    bool exists = false;

    static std::optional<WantedFile> of(const QByteArray& path)
    {
        const std::optional<QByteArray> target = finalTarget(path);
        if (!target)
            return std::nullopt;
        WantedFile wanted;
        wanted.target = *target;
        wanted.exists = ::stat(target->constData(), &wanted.info) == 0;
        return wanted;
    }
    bool is(const QByteArray& path, dev_t device, ino_t inode) const
    {
        return path == target || (exists && info.st_dev == device && info.st_ino == inode);
    }
};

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

// Syncs and closes a file of the state folder written so far with `error`,
// and syncs the folder; on any failure the file goes. 0 or the errno.
int finishStateFile(LockedTemporary& file, const QByteArray& folder, int error,
                    const SaveCalls& calls)
{
    errno = 0;
    if (!error && calls.sync(file.fd.get()) != 0)
        error = lastError();
    errno = 0;
    if (!error && calls.close(file.fd.release()) != 0)
        error = lastError();
    errno = 0;
    if (!error && !syncFolder(folder, calls))
        error = lastError();
    if (error)
        file.remove();
    return error;
}

// A record or a mark is done with.
void removeStateFile(const QByteArray& path)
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
    if (const int failed = finishStateFile(file, folder, error, calls))
        return failureFromErrno(failed);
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
    std::optional<WantedFile> wanted;
    if (!filePath.isEmpty()) {
        wanted = WantedFile::of(fileNameBytes(absoluteFileName(filePath)));
        if (!wanted)
            return found;
    }

    for (const QByteArray& path : stateFiles(recordPrefix)) {
        const Descriptor fd = lockRecord(path);
        if (fd.get() < 0)
            continue;
        QByteArray bytes;
        if (!readAll(fd.get(), bytes))
            continue;
        const std::optional<Record> record = parseRecord(bytes);
        if (!record) {
            // Cut off while it was written, before its file was touched.
            removeStateFile(path);
            continue;
        }
        if (wanted && !wanted->is(record->target, record->device, record->inode))
            continue;
        std::optional<UnfinishedSave> save = judgeFile(*record);
        if (!save) {
            removeStateFile(path);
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

KeptCopy copyOldContents(const UnfinishedSave& save, const SaveCalls& calls)
{
    return writeCopy(fileNameBytes(save.filePath), "before cut-off save", save.oldContents,
                     save.permissions, calls);
}

void removeCopy(const QString& copyPath, const QByteArray& contents)
{
    const QByteArray path = fileNameBytes(copyPath);
    if (holds(path, contents)) {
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
    removeStateFile(recordPath);
    return {};
}

KeptCopy keepOldContentsAside(const UnfinishedSave& save, const SaveCalls& calls)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    const Descriptor lock = lockRecord(recordPath);
    if (lock.get() < 0)
        return {FailureCode::AlreadyOpen};
    const KeptCopy copy = copyOldContents(save, calls);
    if (copy.ok())
        removeStateFile(recordPath);
    return copy;
}

void discardUnfinishedSave(const UnfinishedSave& save)
{
    const QByteArray recordPath = fileNameBytes(save.recordPath);
    if (lockRecord(recordPath).get() >= 0)
        removeStateFile(recordPath);
}

namespace {

// What a mark says: the file as the cut left it, and where its words from
// before that save were kept.
struct CutMark {
    QByteArray target;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    QByteArray digest;
    QByteArray oldContentsCopy;
};

std::optional<CutMark> parseCutMark(const QByteArray& bytes)
{
    Header header(bytes);
    if (header.end < 0 || header.end + 2 != bytes.size() || header.lines.size() != 6 ||
        header.lines[0] != cutMarkMagic)
        return std::nullopt;
    const QList<QByteArray> file = header.field(1, "file", 2);
    const QList<QByteArray> device = header.field(2, "device", 2);
    const QList<QByteArray> inode = header.field(3, "inode", 2);
    const QList<QByteArray> size = header.field(4, "size", 3);
    const QList<QByteArray> copy = header.field(5, "copy", 2);
    if (!header.ok)
        return std::nullopt;
    CutMark mark;
    bool numbers[3] = {};
    mark.target = QByteArray::fromHex(file[1]);
    mark.device = device[1].toULongLong(&numbers[0]);
    mark.inode = inode[1].toULongLong(&numbers[1]);
    mark.size = size[1].toLongLong(&numbers[2]);
    mark.digest = size[2];
    mark.oldContentsCopy = QByteArray::fromHex(copy[1]);
    if (!numbers[0] || !numbers[1] || !numbers[2] || mark.target.isEmpty())
        return std::nullopt;
    return mark;
}

// Each mark of the file `wanted` names, as `visit` takes it with its own
// path; marks that cannot be read are removed on the way.
template <typename Visit> void forEachCutMark(const WantedFile& wanted, Visit visit)
{
    for (const QByteArray& path : stateFiles(cutMarkPrefix)) {
        // Locked while another instance writes it.
        const Descriptor fd = lockRecord(path);
        QByteArray bytes;
        if (fd.get() < 0 || !readAll(fd.get(), bytes))
            continue;
        const std::optional<CutMark> mark = parseCutMark(bytes);
        if (!mark)
            removeStateFile(path); // cut off while it was written: the record it follows stays
        else if (wanted.is(mark->target, mark->device, mark->inode))
            visit(*mark, path);
    }
}

} // namespace

FailureCode markFileCut(const UnfinishedSave& save, const QString& oldContentsCopy,
                        const SaveCalls& calls)
{
    const QByteArray folder = unfinishedSaveFolder();
    if (const int error = makeFolder(folder))
        return failureFromErrno(error);
    LockedTemporary file(folder, cutMarkPrefix.constData(), calls);
    if (!file.made())
        return failureFromErrno(file.error);
    const QByteArray mark = cutMarkMagic + "\nfile " + fileNameBytes(save.filePath).toHex() +
                            "\ndevice " + QByteArray::number(quint64(save.device)) + "\ninode " +
                            QByteArray::number(quint64(save.inode)) + "\nsize " +
                            QByteArray::number(save.contentsNow.size()) + ' ' +
                            digest(save.contentsNow) + "\ncopy " +
                            fileNameBytes(oldContentsCopy).toHex() + "\n\n";
    int error = writeAll(calls, file.fd.get(), mark);
    if (const int failed = finishStateFile(file, folder, error, calls))
        return failureFromErrno(failed);
    return FailureCode::None;
}

std::optional<CutFile> findCutFile(const QString& filePath)
{
    const std::optional<WantedFile> wanted =
        WantedFile::of(fileNameBytes(absoluteFileName(filePath)));
    if (!wanted)
        return std::nullopt;
    std::optional<CutFile> found;
    forEachCutMark(*wanted, [&](const CutMark& mark, const QByteArray& path) {
        // Still the file the cut left, holding what it left: anything else
        // was written since, and the mark is done with.
        const FileContents now = readFileBytes(fileNameFromBytes(mark.target));
        const bool unreadable =
            !now.ok() && !now.missing && !now.special && now.code != FailureCode::FileTooLarge;
        if (unreadable)
            return; // it may still be the cut file: Load reports why it cannot be read
        if (!now.ok() || now.device != mark.device || now.inode != mark.inode ||
            now.bytes.size() != mark.size || digest(now.bytes) != mark.digest) {
            removeStateFile(path);
            return;
        }
        if (!found)
            found =
                CutFile{fileNameFromBytes(mark.target), fileNameFromBytes(mark.oldContentsCopy)};
    });
    return found;
}

void forgetCutFile(const QByteArray& target)
{
    if (const std::optional<WantedFile> wanted = WantedFile::of(target))
        forEachCutMark(*wanted,
                       [](const CutMark&, const QByteArray& path) { removeStateFile(path); });
}
