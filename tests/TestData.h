#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// Fixtures live in tests/data. CTest passes the folder in LEXIPROBE_TEST_DATA,
// which stays the override; a test executable started by hand falls back to
// the folder it was built from.
inline QString testDataDir()
{
    const QString fromEnvironment = qEnvironmentVariable("LEXIPROBE_TEST_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef LEXIPROBE_TEST_DATA_DIR
    return QStringLiteral(LEXIPROBE_TEST_DATA_DIR);
#else
    return {};
#endif
}

inline QString testDataPath(const QString& name)
{
    return testDataDir() + QLatin1Char('/') + name;
}

// Copies the fixture `name` into `folder`; returns the copy's path.
inline QString copyFixture(const QString& name, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile::copy(testDataPath(name), path);
    return path;
}

// A case that this machine cannot run (no root, a file system without user
// attributes) is skipped with the reason, and CTest reports the test as
// skipped rather than passed. Under CI, whose machine runs every case, such
// a skip would hide a case that no longer runs: there it fails.
#define SKIP_UNLESS_CI(reason)                                                                     \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("CI"))                                                       \
            QFAIL(qPrintable(QStringLiteral("not run under CI: %1").arg(reason)));               \
        QSKIP(qPrintable(reason));                                                                 \
    } while (false)

// Used first in every test that opens a fixture: without the folder (a source
// tree moved after the build, a wrong override) the test is skipped with the
// reason, rather than failing on an unreadable file.
#define REQUIRE_TEST_DATA()                                                                        \
    do {                                                                                           \
        if (!QFileInfo(testDataDir()).isDir())                                                     \
            SKIP_UNLESS_CI(                                                                        \
                QStringLiteral("fixture folder \"%1\" not found; set LEXIPROBE_TEST_DATA "        \
                               "to the tests/data folder of the source tree")                      \
                    .arg(testDataDir()));                                                          \
    } while (false)

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
