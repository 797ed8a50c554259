#include "TestData.h"
#include "wordfile/SafeSave.h"
#include "wordfile/UnfinishedSave.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FailureCode)
Q_DECLARE_METATYPE(SaveMethod)

namespace {

const QByteArray oldContent = "1,\"old\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
const QByteArray newContent =
    "5,\"new\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n5,\"two\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// Which system call fails, with which error, how often (-1: always), and
// after how many calls that succeed.
struct Fault {
    QByteArray call;
    int error = 0;
    int times = -1;
    int skip = 0;
};
Fault fault;
Fault also; // a second call that fails at the same time

bool failingNow(Fault& f, const char* call)
{
    if (f.call != call || f.times == 0)
        return false;
    if (f.skip > 0) {
        --f.skip;
        return false;
    }
    if (f.times > 0)
        --f.times;
    errno = f.error;
    return true;
}

// A save in a child process dies at this step (every call of SaveCalls
// counts as one), as a kill at that moment would end it; -1 for never.
int killAtStep = -1;
int stepsTaken = 0;
constexpr int killedStatus = 77;

void dieHere()
{
    ::_exit(killedStatus);
}

bool failing(const char* call)
{
    if (killAtStep >= 0 && stepsTaken++ == killAtStep && qstrcmp(call, "write") != 0)
        dieHere();
    return failingNow(fault, call) || failingNow(also, call);
}

// Only the new file beside the one saved, never the record of the old
// contents in the state folder: that folder is the user's own.
int makeTemporary(char* pathTemplate, int flags)
{
    const bool beside = QByteArrayView(pathTemplate).contains("/.lexiprobe-");
    if (!beside) {
        if (killAtStep >= 0 && stepsTaken++ == killAtStep)
            dieHere();
        return ::mkostemp(pathTemplate, flags);
    }
    return failing("makeTemporary") ? -1 : ::mkostemp(pathTemplate, flags);
}
// A failing write gets half way first, as a write cut off by a full disk
// does; a killed one too.
ssize_t writeSome(int fd, const void* data, size_t size)
{
    if (killAtStep >= 0 && stepsTaken == killAtStep) {
        (void)!::write(fd, data, size / 2);
        dieHere();
    }
    if (!failing("write"))
        return ::write(fd, data, size);
    const int error = errno;
    if (::write(fd, data, size / 2) < 0)
        return -1;
    errno = error;
    return -1;
}
int syncFile(int fd)
{
    return failing("sync") ? -1 : ::fsync(fd);
}
int closeFile(int fd)
{
    if (failing("close")) {
        ::close(fd); // a close that reports a failure has still released the descriptor
        errno = fault.error;
        return -1;
    }
    return ::close(fd);
}
int changeOwner(int fd, uid_t owner, gid_t group)
{
    return failing("fchown") ? -1 : ::fchown(fd, owner, group);
}
int syncFolder(int fd)
{
    return failing("syncFolder") ? -1 : ::fsync(fd);
}

const SaveCalls faulty{makeTemporary, writeSome, syncFile, closeFile, changeOwner, syncFolder};

// words.dat in `dir`, holding the old contents; an empty path if it could
// not be written, which fails every check that follows.
QString oldFileIn(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("words.dat"));
    return writeBytes(path, oldContent) ? path : QString();
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// The ways a save goes, and the set-up that sends it there.
enum class Path { Replaced, HardLinked, FolderTakesNoFiles };

// Prepares `dir` for a save of words.dat along `path`; the folder's entries
// a finished save leaves.
QStringList prepare(const QTemporaryDir& dir, Path path)
{
    const QString words = dir.filePath("words.dat");
    QStringList entries{"words.dat"};
    if (path == Path::HardLinked) {
        // Without the second link the in-place path is not taken: say so.
        if (::link(QFile::encodeName(words).constData(),
                   QFile::encodeName(dir.filePath("other.dat")).constData()) != 0)
            return {};
        entries.prepend("other.dat");
    }
    return entries;
}

// The fault that sends a save along `path`, set again for every save.
void routeAlong(Path path)
{
    fault = path == Path::FolderTakesNoFiles ? Fault{"makeTemporary", EACCES} : Fault{};
}

// Runs `save` in a child process, which dies at `step` (-1: never); true
// when it was killed, false when it ran to its end.
template <typename Save> bool saveInChild(int step, Save save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        killAtStep = step;
        stepsTaken = 0;
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == killedStatus;
}

// After a kill: the file holds one of `whole` whole and no record is left
// of it, or the record offers back the contents it held before the save,
// which are then put back once what the file held is copied. Returns
// whether the file was damaged.
bool checkAfterKill(const QString& path, const QList<QByteArray>& whole)
{
    const QByteArray now = readBytes(path);
    const QList<UnfinishedSave> unfinished = findUnfinishedSaves(path);
    if (whole.contains(now)) {
        if (!unfinished.isEmpty())
            QTest::qFail("a whole file is offered as unfinished", __FILE__, __LINE__);
        return false;
    }
    if (unfinished.size() != 1 || !whole.contains(unfinished.first().oldContents)) {
        QTest::qFail("a damaged file without its old contents offered back", __FILE__, __LINE__);
        return true;
    }
    const UnfinishedSave& save = unfinished.first();
    if (save.fileNow != UnfinishedSave::FileNow::Damaged || save.contentsNow != now) {
        QTest::qFail("the file a save was cut off in is taken for another", __FILE__, __LINE__);
        return true;
    }
    const KeptCopy copy = copyDamagedFile(save);
    if (!copy.ok() || readBytes(copy.path) != now)
        QTest::qFail("what the damaged file held was not copied", __FILE__, __LINE__);
    if (!restoreUnfinishedSave(save).ok() || readBytes(path) != save.oldContents)
        QTest::qFail("the old contents were not put back", __FILE__, __LINE__);
    QFile::remove(copy.path);
    return true;
}

// Saves `bytes` over words.dat in `dir` in place (it gets a second name,
// other.dat) in a child that is killed half way through the write of the
// file, after the record is made. True when the file was left damaged.
bool cutOffInPlace(const QString& words, const QByteArray& bytes)
{
    const QString other = QFileInfo(words).dir().filePath("other.dat");
    if (!QFile::exists(other) &&
        ::link(QFile::encodeName(words).constData(), QFile::encodeName(other).constData()) != 0)
        return false;
    const QByteArray before = readBytes(words);
    const pid_t child = ::fork();
    if (child == 0) {
        SaveCalls killed = SaveCalls::system();
        killed.write = [](int fd, const void* data, size_t size) -> ssize_t {
            static int writes = 0;
            if (++writes == 4) { // the record's header, old and new contents, then the file
                (void)!::write(fd, data, size / 2);
                ::_exit(0);
            }
            return ::write(fd, data, size);
        };
        saveFileSafely(words, bytes, killed);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const QByteArray after = readBytes(words);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && after != before && after != bytes;
}

// The record an older version of Lexiprobe wrote: the old contents only.
QByteArray olderRecord(const QString& target, const QByteArray& old, const QByteArray& fresh)
{
    const struct stat info = [&] {
        struct stat s {};
        ::stat(QFile::encodeName(target).constData(), &s);
        return s;
    }();
    const auto sha = [](const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    return "Lexiprobe unfinished save 1\nfile " + QFile::encodeName(target).toHex() + "\ndevice " +
           QByteArray::number(quint64(info.st_dev)) + "\ninode " +
           QByteArray::number(quint64(info.st_ino)) + "\nold " + QByteArray::number(old.size()) +
           ' ' + sha(old) + "\nnew " + QByteArray::number(fresh.size()) + ' ' + sha(fresh) +
           "\n\n" + old;
}

// What happens to the file after a save of it was cut off.
enum class Afterwards { Nothing, RenamedOver, RewrittenSameSize, RewrittenLonger, Deleted };

// Does `what` to words.dat; its contents afterwards.
QByteArray happen(Afterwards what, const QString& words)
{
    const QByteArray cut = readBytes(words);
    QByteArray newer = cut;
    switch (what) {
    case Afterwards::Nothing:
        return cut;
    case Afterwards::RenamedOver: // a backup restored, a sync tool's copy
        newer = "7,\"newer\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        if (!writeBytes(words + ".tmp", newer) ||
            ::rename(QFile::encodeName(words + ".tmp").constData(),
                     QFile::encodeName(words).constData()) != 0)
            return {};
        return newer;
    case Afterwards::RewrittenSameSize: // the same file, other words, as cp writes it
        newer.replace("5,", "6,");
        break;
    case Afterwards::RewrittenLonger:
        newer += "9,\"more\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        break;
    case Afterwards::Deleted:
        QFile::remove(words);
        return {};
    }
    QFile file(words);
    if (!file.open(QIODevice::ReadWrite) || file.write(newer) != newer.size() ||
        !file.resize(newer.size()))
        return {};
    return newer;
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Afterwards)
Q_DECLARE_METATYPE(UnfinishedSave::FileNow)

class TestSafeSave : public QObject {
    Q_OBJECT

    // Each test keeps its records of unfinished saves in a folder of its own.
    std::optional<QTemporaryDir> stateHome;

    QStringList records() const { return folderEntries(stateHome->filePath("lexiprobe")); }

private slots:
    void init()
    {
        fault = {};
        also = {};
        killAtStep = -1;
        stateHome.emplace();
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome->path()));
    }

    // Each step of the replacement that fails leaves the old file whole and
    // no stray file beside it.
    void faultsKeepTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<FailureCode>("code");
        QTest::newRow("new file not made, disk full")
            << QByteArray("makeTemporary") << ENOSPC << FailureCode::DiskFull;
        QTest::newRow("write, disk full") << QByteArray("write") << ENOSPC << FailureCode::DiskFull;
        QTest::newRow("write, I/O error") << QByteArray("write") << EIO << FailureCode::DeviceIO;
        QTest::newRow("sync, I/O error") << QByteArray("sync") << EIO << FailureCode::DeviceIO;
        QTest::newRow("sync, quota") << QByteArray("sync") << EDQUOT << FailureCode::DiskFull;
        QTest::newRow("close, I/O error") << QByteArray("close") << EIO << FailureCode::DeviceIO;
    }

    void faultsKeepTheOldFile()
    {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = oldFileIn(dir);
        fault = {call, error};
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QTEST(outcome.code, "code");
        QCOMPARE(readBytes(path), oldContent);
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
    }

    // The file is in place, but the user is told it may not be on the disk.
    void unsyncedFolderIsSavedAndTold()
    {
        QTemporaryDir dir;
        const QString path = oldFileIn(dir);
        fault = {"syncFolder", EIO};
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QVERIFY(outcome.ok());
        QVERIFY(outcome.folderUnsynced);
        QCOMPARE(readBytes(path), newContent);

        fault = {};
        QVERIFY(!saveFileSafely(path, oldContent, faulty).folderUnsynced);
    }

    // A folder that takes no new file: the file itself is written over.
    void folderRefusingNewFilesWritesInPlace_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("permission") << EACCES;
        QTest::newRow("operation not permitted") << EPERM;
    }

    void folderRefusingNewFilesWritesInPlace()
    {
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, QByteArray(4000, 'x'))); // longer than the new contents
        const ino_t inode = statOf(path).st_ino;
        fault = {"makeTemporary", error};
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.method, SaveMethod::InPlace);
        QCOMPARE(readBytes(path), newContent);
        QCOMPARE(statOf(path).st_ino, inode);
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
    }

    // Written in place, a failed write puts the old contents back, and no
    // backup is left behind.
    void failedWriteInPlacePutsTheOldContentsBack_data()
    {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("folder takes no new files") << false;
        QTest::newRow("hard-linked") << true;
    }

    void failedWriteInPlacePutsTheOldContentsBack()
    {
        QFETCH(bool, hardLinked);
        QTemporaryDir dir;
        const QString path = oldFileIn(dir);
        QStringList expected{"words.dat"};
        if (hardLinked) {
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir.filePath("other.dat")).constData()),
                     0);
            expected.prepend("other.dat");
            fault = {"write", ENOSPC, 1, 2}; // the record is written, the file itself is not
        } else {
            fault = {"makeTemporary", EACCES};
            also = {"write", ENOSPC, 1, 2};
        }
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QCOMPARE(outcome.code, FailureCode::DiskFull);
        QCOMPARE(outcome.method, SaveMethod::InPlace);
        QCOMPARE(readBytes(path), oldContent);
        QCOMPARE(folderEntries(dir.path()), expected);
        QCOMPARE(records(), QStringList{}); // the old contents are back: no record is kept
    }

    // A file larger than any word file is not read into memory to be
    // written over in place.
    void hugeFileIsNotWrittenInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.dat");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(8LL << 30)); // sparse
        file.close();
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath("other.dat")).constData()),
                 0);
        QCOMPARE(saveFileSafely(path, newContent).code, FailureCode::FileTooLarge);
        QCOMPARE(QFileInfo(path).size(), 8LL << 30);
    }

    // However long the file's own name may be, the files made beside it fit.
    void longestNameIsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString(251, QLatin1Char('w')) + QStringLiteral(".dat"));
        QVERIFY(writeBytes(path, oldContent));
        QVERIFY(saveFileSafely(path, newContent).ok());
        QCOMPARE(readBytes(path), newContent);
    }

    void linkChains_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<FailureCode>("code");
        QTest::newRow("a link to a link to a new file") << "chain" << FailureCode::None;
        QTest::newRow("a loop of links") << "loop" << FailureCode::PathNotFound;
    }

    void linkChains()
    {
        QFETCH(QString, layout);
        QTemporaryDir dir;
        const QString a = dir.filePath("a.dat"), b = dir.filePath("b.dat"),
                      c = dir.filePath("c.dat");
        QVERIFY(QFile::link(b, a));
        QVERIFY(QFile::link(layout == "loop" ? a : c, b));
        QTEST(saveFileSafely(a, newContent).code, "code");
        QVERIFY(QFileInfo(a).isSymLink());
        QVERIFY(QFileInfo(b).isSymLink()); // no link is replaced by a file
        if (layout == "chain")
            QCOMPARE(readBytes(c), newContent);
    }

    void hardLinksStayJoined()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        const QString other = dir.filePath("same-words.dat");
        QVERIFY(writeBytes(path, oldContent));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const SaveOutcome outcome = saveFileSafely(path, newContent);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.method, SaveMethod::InPlace);
        QCOMPARE(readBytes(other), newContent);
        QCOMPARE(statOf(path).st_nlink, nlink_t(2));
        QCOMPARE(folderEntries(dir.path()), (QStringList{"same-words.dat", "words.dat"}));
    }

    // Saving over another user's file keeps it theirs.
    void ownerAndGroupAreKept_data()
    {
        QTest::addColumn<bool>("chownFails");
        QTest::addColumn<SaveMethod>("method");
        QTest::newRow("owner set on the new file") << false << SaveMethod::Replaced;
        QTest::newRow("owner cannot be set: in place") << true << SaveMethod::InPlace;
    }

    void ownerAndGroupAreKept()
    {
        if (::geteuid() != 0)
            SKIP_UNLESS_CI(QStringLiteral("only root can give a file to another user"));
        QFETCH(bool, chownFails);
        QTemporaryDir dir;
        const QString path = oldFileIn(dir);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        if (chownFails)
            fault = {"fchown", EPERM};
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QVERIFY(outcome.ok());
        QTEST(outcome.method, "method");
        const struct stat info = statOf(path);
        QCOMPARE(info.st_uid, uid_t(65534));
        QCOMPARE(info.st_gid, gid_t(65534));
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QCOMPARE(readBytes(path), newContent);
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
    }

    void extendedAttributesAreKept()
    {
        QTemporaryDir dir;
        const QString path = oldFileIn(dir);
        const QByteArray file = QFile::encodeName(path);
        if (::setxattr(file.constData(), "user.lexiprobe.note", "kept", 4, 0) != 0)
            SKIP_UNLESS_CI(QStringLiteral("this file system takes no user attributes"));
        QVERIFY(saveFileSafely(path, newContent).ok());
        char value[16] = {};
        QCOMPARE(::getxattr(file.constData(), "user.lexiprobe.note", value, sizeof value),
                 ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }

    void specialFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("link to a pipe") << "link";
    }

    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString pipe = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // A device node of its own, never a system one: a broken save must
        // not be able to replace a real device.
        const QString device = dir.filePath("null-device");
        if (kind == "device" &&
            ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            SKIP_UNLESS_CI(QStringLiteral("making a device node needs root"));
        QString path = kind == "device" ? device : pipe;
        if (kind == "link") {
            path = dir.filePath("link.dat");
            QVERIFY(QFile::link(pipe, path));
        }
        QCOMPARE(saveFileSafely(path, newContent).code, FailureCode::NotAFile);
        QVERIFY(S_ISFIFO(statOf(pipe).st_mode));
        if (kind == "device")
            QVERIFY(S_ISCHR(statOf(device).st_mode));
    }

    // A kill at each step of a save, one after the other: the file is old or
    // new and whole, or damaged with its old contents offered back; the next
    // save leaves no stray file beside it and no record.
    void killAtEachStep_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("replaced") << Path::Replaced;
        QTest::newRow("in place: hard-linked") << Path::HardLinked;
        QTest::newRow("in place: folder takes no new files") << Path::FolderTakesNoFiles;
    }

    void killAtEachStep()
    {
        QFETCH(Path, path);
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        const QStringList entries = prepare(dir, path);
        QVERIFY(!entries.isEmpty());
        int damaged = 0;
        bool killed = true;
        int step = 0;
        for (; killed; ++step) {
            QVERIFY2(step < 100, "the save never ran to its end");
            routeAlong(path);
            killed = saveInChild(step, [&] { saveFileSafely(words, newContent, faulty); });
            damaged += checkAfterKill(words, {oldContent, newContent}) ? 1 : 0;
            if (QTest::currentTestFailed())
                return;
            routeAlong(path);
            QVERIFY(saveFileSafely(words, oldContent, faulty).ok());
            QCOMPARE(folderEntries(dir.path()), entries);
            QCOMPARE(records(), QStringList{});
        }
        QVERIFY(step > 5); // the kills came at every step, not only before the first
        // Written in place, a kill in the middle of the write damages the
        // file: the old contents must have been offered back.
        QCOMPARE(damaged > 0, path != Path::Replaced);
    }

    // Kills at random moments of saves running one after the other in a
    // child, of a list large enough to take a while, on a slow disk (small
    // writes with a pause before each), so that the kills also fall while
    // the file itself is written.
    void killAtRandomMoments_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("replaced") << Path::Replaced;
        QTest::newRow("in place: hard-linked") << Path::HardLinked;
    }

    void killAtRandomMoments()
    {
        QFETCH(Path, path);
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        const QStringList entries = prepare(dir, path);
        QVERIFY(!entries.isEmpty());
        const QByteArray first =
            QByteArray("5,\"a\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n").repeated(60000);
        const QByteArray second =
            QByteArray("4,\"bb\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n").repeated(60000);
        const QList<QByteArray> whole{oldContent, first, second};
        auto* random = QRandomGenerator::global();
        for (int kill = 0; kill < 60; ++kill) {
            const pid_t child = ::fork();
            if (child == 0) {
                SaveCalls slow = SaveCalls::system();
                slow.write = [](int fd, const void* data, size_t size) -> ssize_t {
                    ::usleep(100);
                    return ::write(fd, data, std::min<size_t>(size, 16384));
                };
                for (;;) {
                    saveFileSafely(words, first, slow);
                    saveFileSafely(words, second, slow);
                }
            }
            QTest::qSleep(random->bounded(1, 60));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            checkAfterKill(words, whole);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(saveFileSafely(words, oldContent).ok());
        QCOMPARE(folderEntries(dir.path()), entries);
        QCOMPARE(records(), QStringList{});
    }

    // The files a save leaves beside the file while it runs are its own
    // until it ends: another save in the folder removes only stale ones.
    void staleFilesGoButHeldOnesStay()
    {
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        const QStringList stale{".lexiprobe-AbC123", ".lexiprobe-backup-xyZ789"};
        for (const QString& name : stale)
            QVERIFY(writeBytes(dir.filePath(name), newContent));
        const QString held = dir.filePath(".lexiprobe-Held42");
        QVERIFY(writeBytes(held, newContent));
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        // Names not made by a save, and another user's file, are left alone.
        QVERIFY(writeBytes(dir.filePath(".lexiprobe-notes.txt"), newContent));

        QVERIFY(saveFileSafely(words, newContent).ok());
        QCOMPARE(folderEntries(dir.path()),
                 (QStringList{".lexiprobe-Held42", ".lexiprobe-notes.txt", "words.dat"}));
        ::close(fd);
        QVERIFY(saveFileSafely(words, oldContent).ok());
        QCOMPARE(folderEntries(dir.path()), (QStringList{".lexiprobe-notes.txt", "words.dat"}));
    }

    // A record whose save is still running is not taken for an unfinished
    // one, and one cut off while it was written (the file never touched)
    // is removed.
    void recordsOfRunningOrUnstartedSavesAreNotOffered()
    {
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        QVERIFY(QDir().mkpath(stateHome->filePath("lexiprobe")));
        const QString cutShort = stateHome->filePath("lexiprobe/unfinished-save-Cut123");
        QVERIFY(writeBytes(cutShort, "Lexiprobe unfinished save 1\nfile "));
        // A copy kept in the state folder is no record, whatever its name.
        const QString copy = stateHome->filePath("lexiprobe/unfinished-save-x (damaged).dat");
        QVERIFY(writeBytes(copy, "Lexiprobe unfinished save 2\nfile "));
        QVERIFY(findUnfinishedSaves().isEmpty());
        QCOMPARE(records(), QStringList{"unfinished-save-x (damaged).dat"});
        QVERIFY(QFile::remove(copy));

        // A running save: its child stops inside the write of the file and
        // is held there, its record locked.
        QCOMPARE(::link(QFile::encodeName(words).constData(),
                        QFile::encodeName(dir.filePath("other.dat")).constData()),
                 0);
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            static int signalFd = ready[1];
            killAtStep = -1;
            SaveCalls pausing = faulty;
            pausing.write = [](int fd, const void* data, size_t size) -> ssize_t {
                static int writes = 0;
                if (++writes == 4) { // the record is written; now the file
                    (void)!::write(fd, data, size / 2);
                    (void)!::write(signalFd, "x", 1);
                    ::pause();
                }
                return ::write(fd, data, size);
            };
            saveFileSafely(words, newContent, pausing);
            ::_exit(0);
        }
        // However the test ends, the child does not stay behind.
        auto endChild = qScopeGuard([child] {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        });
        ::close(ready[1]); // a child that ends without pausing ends the read
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QVERIFY(findUnfinishedSaves().isEmpty()); // held by the running save
        QCOMPARE(records().size(), 1);
        endChild.dismiss();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        const QList<UnfinishedSave> unfinished = findUnfinishedSaves();
        QCOMPARE(unfinished.size(), 1);
        QCOMPARE(unfinished.first().oldContents, oldContent);
        QCOMPARE(unfinished.first().filePath, QFileInfo(words).absoluteFilePath());
        // Found under its other name too; the user may also throw it away.
        QCOMPARE(findUnfinishedSaves(dir.filePath("other.dat")).size(), 1);
        QCOMPARE(findUnfinishedSaves(dir.filePath("unrelated.dat")).size(), 0);
        discardUnfinishedSave(unfinished.first());
        QCOMPARE(records(), QStringList{});
    }

    // A record is offered only for the file it was made for, as the cut
    // left it. A file renamed over it, rewritten with other words, or gone,
    // is never written over: the old words go into a copy beside it. A
    // record of an older version, without the new contents, tells a
    // rewritten file only by its size: the copy made before putting back
    // keeps that one.
    void replacedFileIsNotTakenForTheDamagedOne_data()
    {
        using F = UnfinishedSave::FileNow;
        QTest::addColumn<bool>("older");
        QTest::addColumn<Afterwards>("afterwards");
        QTest::addColumn<F>("fileNow");
        for (const bool older : {false, true}) {
            const char* version = older ? "older record, " : "";
            const auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(QString::fromLatin1(version) + name));
            };
            *row("left as cut") << older << Afterwards::Nothing << F::Damaged;
            *row("renamed over") << older << Afterwards::RenamedOver << F::Replaced;
            *row("rewritten, same size")
                << older << Afterwards::RewrittenSameSize << (older ? F::Damaged : F::Replaced);
            *row("rewritten, longer") << older << Afterwards::RewrittenLonger << F::Replaced;
            *row("deleted") << older << Afterwards::Deleted << F::Gone;
        }
    }

    void replacedFileIsNotTakenForTheDamagedOne()
    {
        QFETCH(bool, older);
        QFETCH(Afterwards, afterwards);
        QFETCH(UnfinishedSave::FileNow, fileNow);
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        if (older) {
            QVERIFY(writeBytes(words, newContent.left(40)));
            QVERIFY(QDir().mkpath(stateHome->filePath("lexiprobe")));
            QVERIFY(writeBytes(stateHome->filePath("lexiprobe/unfinished-save-Old123"),
                               olderRecord(words, oldContent, newContent)));
        } else {
            QVERIFY(cutOffInPlace(words, newContent));
        }
        const QByteArray now = happen(afterwards, words);
        QCOMPARE(now.isEmpty(), afterwards == Afterwards::Deleted);

        const QList<UnfinishedSave> found = findUnfinishedSaves(words);
        QCOMPARE(found.size(), 1);
        const UnfinishedSave& save = found.first();
        QCOMPARE(save.fileNow, fileNow);
        QCOMPARE(save.oldContents, oldContent);
        if (fileNow == UnfinishedSave::FileNow::Damaged) {
            QCOMPARE(save.contentsNow, now);
            const KeptCopy copy = copyDamagedFile(save);
            QVERIFY(copy.ok());
            QCOMPARE(copy.path, dir.filePath("words (damaged).dat"));
            QCOMPARE(readBytes(copy.path), now);
            QVERIFY(restoreUnfinishedSave(save).ok());
            QCOMPARE(readBytes(words), oldContent);
        } else {
            const KeptCopy copy = keepOldContentsAside(save);
            QVERIFY(copy.ok());
            QCOMPARE(copy.path, dir.filePath("words (before cut-off save).dat"));
            QCOMPARE(readBytes(copy.path), oldContent);
            QCOMPARE(QFile::exists(words), !now.isEmpty());
            if (!now.isEmpty())
                QCOMPARE(readBytes(words), now);
        }
        QCOMPARE(records(), QStringList{});
    }

    // The file is checked again when the old words go back: one replaced
    // while the question was open is not written over, and the record stays.
    void fileChangedAfterTheQuestionIsLeftAlone_data()
    {
        using F = UnfinishedSave::FileNow;
        QTest::addColumn<Afterwards>("afterwards");
        QTest::addColumn<F>("fileNow");
        QTest::newRow("renamed over") << Afterwards::RenamedOver << F::Replaced;
        QTest::newRow("rewritten, same size") << Afterwards::RewrittenSameSize << F::Replaced;
        QTest::newRow("deleted") << Afterwards::Deleted << F::Gone;
    }

    void fileChangedAfterTheQuestionIsLeftAlone()
    {
        QFETCH(Afterwards, afterwards);
        QFETCH(UnfinishedSave::FileNow, fileNow);
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        QVERIFY(cutOffInPlace(words, newContent));
        const QList<UnfinishedSave> found = findUnfinishedSaves();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().fileNow, UnfinishedSave::FileNow::Damaged);
        const QByteArray now = happen(afterwards, words);
        const PutBack putBack = restoreUnfinishedSave(found.first());
        QVERIFY(!putBack.ok());
        QCOMPARE(putBack.fileNow, fileNow);
        QCOMPARE(putBack.code, FailureCode::None);
        QCOMPARE(QFile::exists(words), !now.isEmpty());
        if (!now.isEmpty())
            QCOMPARE(readBytes(words), now);
        QCOMPARE(records().size(), 1);
    }

    // A copy takes the next free name; where none can be written beside the
    // file it goes into the state folder; where none can be written at all,
    // that is said and nothing half written stays.
    void copiesFindTheirPlace_data()
    {
        QTest::addColumn<int>("failingWrites");
        QTest::addColumn<QString>("copyName"); // empty: in no folder
        QTest::newRow("beside, next number") << 0 << "words (damaged 2).dat";
        QTest::newRow("state folder") << 1 << "lexiprobe/words (damaged).dat";
        QTest::newRow("nowhere") << 2 << "";
    }

    void copiesFindTheirPlace()
    {
        QFETCH(int, failingWrites);
        QFETCH(QString, copyName);
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        QVERIFY(cutOffInPlace(words, newContent));
        QVERIFY(writeBytes(dir.filePath("words (damaged).dat"), "the user's own"));
        const QStringList besideBefore = folderEntries(dir.path());
        const QList<UnfinishedSave> found = findUnfinishedSaves();
        QCOMPARE(found.size(), 1);
        fault = {"write", ENOSPC, failingWrites};
        const KeptCopy copy = copyDamagedFile(found.first(), faulty);
        QCOMPARE(readBytes(dir.filePath("words (damaged).dat")), QByteArray("the user's own"));
        if (copyName.isEmpty()) {
            QCOMPARE(copy.code, FailureCode::DiskFull);
            QCOMPARE(folderEntries(dir.path()), besideBefore);
            QCOMPARE(records().size(), 1);
            return;
        }
        QVERIFY(copy.ok());
        const QString expected =
            failingWrites == 0 ? dir.filePath(copyName) : stateHome->filePath(copyName);
        QCOMPARE(copy.path, expected);
        QCOMPARE(readBytes(copy.path), found.first().contentsNow);
        QCOMPARE(folderEntries(dir.path()).size(), besideBefore.size() + (failingWrites == 0));
    }

    // No copy of the old contents, no writing over them.
    void inPlaceWithoutStateFolderWritesNothing()
    {
        QTemporaryDir dir;
        const QString words = oldFileIn(dir);
        QVERIFY(!prepare(dir, Path::HardLinked).isEmpty());
        QVERIFY(writeBytes(stateHome->filePath("lexiprobe"), "a file where the folder should be"));
        QCOMPARE(saveFileSafely(words, newContent).code, FailureCode::OldContentsNotKept);
        QCOMPARE(readBytes(words), oldContent);
    }

    void newFileTakesTheUsualPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fresh.dat");
        const mode_t mask = ::umask(022);
        const SaveOutcome outcome = saveFileSafely(path, newContent);
        ::umask(mask);
        QVERIFY(outcome.ok());
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0644));
        QCOMPARE(readBytes(path), newContent);
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
