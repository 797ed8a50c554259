/*
 * Tests for writing word files: each case prepares an old file, calls writeWordFile under one
 * condition and then checks the result code, the bytes left on disk and the folder listing. The
 * folder listing must show no leftover files, and a failed save must leave the old file byte for
 * byte as it was. A few helpers make conditions that are hard to reach otherwise. A small tmpfs
 * gives a real full or read-only disk, a forked child runs as the user nobody, and a lowered
 * RLIMIT_FSIZE cuts writes short. Cases that need root to mount the tmpfs are skipped when it
 * cannot be mounted.
 */
#include "TestData.h"
#include "model/AppState.h"
#include "wordfile/WordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// FailureCode is used as a QTest data column type in failuresKeepTheOldFile_data, which needs it
// registered as a metatype.
Q_DECLARE_METATYPE(FailureCode)

namespace {

// Builds count entries whose priorities cycle 1 to 5, so filtering by one priority keeps a
// predictable subset.
QList<WordEntry> words(int count, int textLength = 20)
{
    QList<WordEntry> list;
    for (int i = 0; i < count; ++i) {
        WordEntry e;
        e.priority = static_cast<qint16>(i % 5 + 1);
        e.foreign = QString(textLength, QLatin1Char('w'));
        // The phrases hold a comma and a CRLF, so a round trip shows that separators and line
        // breaks inside a field survive writing and reading.
        e.phrases = QStringLiteral("line one,\r\nline two");
        list.append(e);
    }
    return list;
}

// One record in the file format, written before each save; after a failed save the file must still
// hold exactly these bytes.
const QByteArray oldContent = "1,\"old\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// A small RAM disk, so that a full disk can be had for real. Needs root.
class SmallDisk {
public:
    explicit SmallDisk(const QString& where) : m_path(where)
    {
        QDir().mkpath(where);
        // Mounts only when the effective user is root and mount succeeds; otherwise the folder
        // stays an ordinary directory and mounted() reports false, so callers can skip.
        m_mounted = ::geteuid() == 0 && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k",
                                                                    "tmpfs", where}) == 0;
    }
    ~SmallDisk()
    {
        // Unmounts only what this object mounted, so a skipped test never runs umount on a plain
        // folder.
        if (m_mounted)
            QProcess::execute("umount", {m_path});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

constexpr uid_t nobody = 65534; // and its group, nogroup

// Runs `job` in a child process that has become the user nobody, and gives
// back what it returned; nothing if the child could not become nobody or
// did not finish. The child reports through a pipe and ends with _exit, so
// it touches none of the test's state.
std::optional<int> runAsNobody(const std::function<int()>& job)
{
    // channel[0] is the read end kept by the parent and channel[1] the write end kept by the
    // child.
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Groups and gid are dropped before the uid, because once the uid is nobody the process
        // may no longer change them; the geteuid check confirms the switch took.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::geteuid() != nobody)
            ::_exit(1);
        const int result = job();
        const bool sent = ::write(channel[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    int result = 0;
    // The parent has closed its write end, so if the child exits without writing, read sees end of
    // file and received is false. If fork failed (child is -1), nothing is read or waited on.
    const bool received = child > 0 && ::read(channel[0], &result, sizeof result) == sizeof result;
    ::close(channel[0]);
    int status = 0;
    // A result counts only if the child also exited normally with status 0, which it does only
    // after the whole value was written.
    const bool finished = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                          WEXITSTATUS(status) == 0;
    if (!received || !finished)
        return std::nullopt;
    return result;
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are included, so temporary files whose names start with a dot still show up
    // in the folder checks.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestWordFileSaving : public QObject {
    Q_OBJECT

private slots:
    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));
        const QList<WordEntry> written = words(3);
        QVERIFY(writeWordFile(written, path).ok());

        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back, written);
        // Only words.dat is left, so the save left no temporary or backup file beside it.
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
    }

    void emptyListTruncates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));
        // An empty list still succeeds and leaves a zero-byte file rather than keeping the old
        // record.
        QVERIFY(writeWordFile({}, path).ok());
        QCOMPARE(readBytes(path), QByteArray());
    }

    void filterWritesOnePriority()
    {
        QTemporaryDir dir;
        // With 12 entries the priorities run 1,2,3,4,5,1,2,3,4,5,1,2, so priority 3 appears at
        // indexes 2 and 7, which gives the two entries checked below.
        QVERIFY(writeWordFile(words(12), dir.filePath("three.dat"), 3).ok());
        QList<WordEntry> back;
        QVERIFY(readWordFile(dir.filePath("three.dat"), back).ok());
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.first().priority, qint16(3));
        QCOMPARE(back.last().priority, qint16(3));
    }

    void keepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("target.dat");
        const QString link = dir.filePath("link.dat");
        QVERIFY(writeBytes(target, oldContent));
        const auto perms =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(target, perms));
        QVERIFY(QFile::link(target, link));

        // Saving through the symlink must replace the target's contents while the link itself
        // stays a link and the target keeps its permission bits.
        QVERIFY(writeWordFile(words(2), link).ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFile::permissions(target) & 0x7077, perms); // owner, group, other bits
        QList<WordEntry> back;
        QVERIFY(readWordFile(target, back).ok());
        QCOMPARE(back.size(), 2);
    }

    void unrepresentableTextWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));
        QList<WordEntry> list = words(3);
        // A double quote inside a field is text the format cannot hold; the failure must name the
        // entry's position and leave the old file untouched.
        entryAt(list, 3).translation2 = QStringLiteral("\"quoted\"");
        const WordFileResult result = writeWordFile(list, path);
        QCOMPARE(result.code, FailureCode::Unrepresentable);
        QCOMPARE(result.entryPosition, 3);
        QCOMPARE(readBytes(path), oldContent);
    }

    // Save never writes a file that Load would refuse: a list whose file
    // would pass the size limit is refused before anything is written; one
    // that just fits is written and read back.
    void sizeLimitHoldsBothWays_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<bool>("written");
        QTest::newRow("at the limit") << maxWordFileBytes << true;
        QTest::newRow("one byte past it") << maxWordFileBytes + 1 << false;
    }

    void sizeLimitHoldsBothWays()
    {
        QFETCH(qint64, fileSize);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));
        QList<WordEntry> list = words(1);
        // The smallest record is 24 bytes; the phrases make up the rest.
        list.first().foreign.clear();
        // A single entry whose record is exactly fileSize bytes, so the case at the limit gives a
        // file of maxWordFileBytes and the other gives one byte more.
        list.first().phrases = QString(fileSize - 24, QLatin1Char('p'));
        const WordFileResult result = writeWordFile(list, path);
        if (!written) {
            QCOMPARE(result.code, FailureCode::ListTooLarge);
            QCOMPARE(readBytes(path), oldContent);
            QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
            return;
        }
        QVERIFY(result.ok());
        QCOMPARE(QFileInfo(path).size(), fileSize);
        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back, list);
    }

    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<FailureCode>("code");
        QTest::newRow("missing folder") << "missing/words.dat" << FailureCode::PathNotFound;
        QTest::newRow("path is a folder") << "folder" << FailureCode::CannotOpen;
        QTest::newRow("name too long")
            << QString(300, QLatin1Char('n')) << FailureCode::BadFileName;
        QTest::newRow("empty path") << QString() << FailureCode::BadFileName;
    }

    void failuresKeepTheOldFile()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(writeBytes(dir.filePath("keep.dat"), oldContent));
        const QStringList before = folderEntries(dir.path());

        // An empty relativePath is passed on as an empty path, since dir.filePath of an empty
        // string would name the temporary folder itself.
        const QString path = relativePath.isEmpty() ? QString() : dir.filePath(relativePath);
        // Whatever the failure, keep.dat and the folder listing must be exactly as before, so no
        // partial or temporary file is left behind.
        QTEST(writeWordFile(words(2), path).code, "code");
        QCOMPARE(folderEntries(dir.path()), before);
        QCOMPARE(readBytes(dir.filePath("keep.dat")), oldContent);
    }

    void readOnlyFileSystem()
    {
        QTemporaryDir dir;
        SmallDisk disk(dir.filePath("disk"));
        if (!disk.mounted())
            SKIP_UNLESS_CI(QStringLiteral("mounting a small tmpfs needs root; read-only case not run"));
        const QString path = dir.filePath("disk/words.dat");
        QVERIFY(writeBytes(path, oldContent));
        // The old file is written while the disk is still writable, and then the mount is made
        // read-only so that opening for writing fails.
        QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", dir.filePath("disk")}), 0);
        QCOMPARE(writeWordFile(words(2), path).code, FailureCode::CannotOpen);
        QCOMPARE(readBytes(path), oldContent);
    }

    // A writable file in a folder that takes no new files is written in
    // place, its old contents kept in the state folder meanwhile. Root may
    // add files to any folder, so as root the save runs in a child process
    // as the user nobody, who owns the file and the folder but may not add
    // to the folder.
    void readOnlyFolderWritesInPlace()
    {
        QTemporaryDir dir;
        QTemporaryDir state;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));
        const QByteArray stateHome = QFile::encodeName(state.path());
        // XDG_STATE_HOME is pointed at a fresh temporary folder only for the call and then
        // restored, so the kept-aside copy lands where the test can inspect it.
        const auto save = [&path, &stateHome] {
            const QByteArray before = qgetenv("XDG_STATE_HOME");
            qputenv("XDG_STATE_HOME", stateHome);
            const FailureCode code = writeWordFile(words(2), path).code;
            qputenv("XDG_STATE_HOME", before);
            return code;
        };
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        FailureCode code = FailureCode::None;
        // Root may create files in a folder whatever its permission bits, so removing write
        // permission only takes effect for another user.
        if (::geteuid() == 0) {
            for (const QString& owned : {dir.path(), path, state.path()})
                QVERIFY(::chown(QFile::encodeName(owned).constData(), nobody, nobody) == 0);
            QVERIFY(QFile::setPermissions(dir.path(), readOnly));
            const std::optional<int> result = runAsNobody([&save] { return int(save()); });
            QVERIFY2(result, "no child process could run the save as the user nobody");
            code = FailureCode(*result);
        } else {
            QVERIFY(QFile::setPermissions(dir.path(), readOnly));
            code = save();
        }
        // Write permission is given back before any check, so the temporary folder can still be
        // removed if a comparison fails.
        QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner);
        QCOMPARE(code, FailureCode::None);
        QList<WordEntry> back;
        QVERIFY(readWordFile(path, back).ok());
        QCOMPARE(back, words(2));
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
        // The old contents were kept aside, and let go once the file was whole.
        QVERIFY(QFileInfo(state.filePath("lexiprobe")).isDir());
        QCOMPARE(folderEntries(state.filePath("lexiprobe")), QStringList{});
    }

    void fullDisk()
    {
        QTemporaryDir dir;
        SmallDisk disk(dir.filePath("disk"));
        if (!disk.mounted())
            SKIP_UNLESS_CI(QStringLiteral("mounting a small tmpfs needs root; full-disk case not run"));
        const QString path = dir.filePath("disk/words.dat");
        QVERIFY(writeBytes(path, oldContent));

        // About 130 KB of records: twice what the disk holds.
        const FailureCode code = writeWordFile(words(2000, 40), path).code;
        // The disk fills before the new file is complete, and the old file and the folder listing
        // must come through unchanged.
        QCOMPARE(code, FailureCode::DiskFull);
        QCOMPARE(readBytes(path), oldContent);
        QCOMPARE(folderEntries(dir.filePath("disk")), QStringList{"words.dat"});
    }

    void writeCutOffByFileSizeLimit_data()
    {
        QTest::addColumn<int>("limit");
        // Every limit is far below the about 130 KB the save needs, including zero, where no byte
        // can be written at all.
        for (int limit : {0, 1, 100, 4096, 50000})
            QTest::addRow("limit %d bytes", limit) << limit;
    }

    void writeCutOffByFileSizeLimit()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("words.dat");
        QVERIFY(writeBytes(path, oldContent));

        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        // Only the soft limit is lowered and the hard limit is kept, so the saved value can be set
        // back afterwards.
        small.rlim_cur = static_cast<rlim_t>(limit);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        const FailureCode code = writeWordFile(words(2000, 40), path).code;
        // The limit is restored before any comparison, so the test framework's own writes are not
        // held to it.
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &saved) == 0);

        QCOMPARE(code, FailureCode::DiskFull);
        QCOMPARE(readBytes(path), oldContent);
        QCOMPARE(folderEntries(dir.path()), QStringList{"words.dat"});
    }
};

QTEST_GUILESS_MAIN(TestWordFileSaving)
#include "tst_wordfile_saving.moc"
