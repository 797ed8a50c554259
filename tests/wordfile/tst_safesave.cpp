#include "TestData.h"
#include "wordfile/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

bool failing(const char* call)
{
    return failingNow(fault, call) || failingNow(also, call);
}

int makeTemporary(char* pathTemplate, int flags)
{
    return failing("makeTemporary") ? -1 : ::mkostemp(pathTemplate, flags);
}
// A failing write gets half way first, as a write cut off by a full disk does.
ssize_t writeSome(int fd, const void* data, size_t size)
{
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

} // namespace

class TestSafeSave : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fault = {};
        also = {};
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
        QTest::addColumn<SaveMethod>("method");
        QTest::newRow("folder takes no new files") << false << SaveMethod::InPlace;
        QTest::newRow("hard-linked, with backup") << true << SaveMethod::InPlaceWithBackup;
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
            fault = {"write", ENOSPC, 1, 1}; // the backup is written, the file itself is not
        } else {
            fault = {"makeTemporary", EACCES};
            also = {"write", ENOSPC, 1};
        }
        const SaveOutcome outcome = saveFileSafely(path, newContent, faulty);
        QCOMPARE(outcome.code, FailureCode::DiskFull);
        QTEST(outcome.method, "method");
        QCOMPARE(readBytes(path), oldContent);
        QCOMPARE(folderEntries(dir.path()), expected);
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
        QCOMPARE(outcome.method, SaveMethod::InPlaceWithBackup);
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
        QTest::newRow("owner cannot be set: in place") << true << SaveMethod::InPlaceWithBackup;
    }

    void ownerAndGroupAreKept()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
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
            QSKIP("this file system takes no user attributes");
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
            QSKIP("making a device node needs root");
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
