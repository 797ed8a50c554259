#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Fixtures live in tests/data; CTest passes the folder in the environment.
inline QString testDataPath(const QString& name)
{
    return qEnvironmentVariable("LEXIPROBE_TEST_DATA") + QLatin1Char('/') + name;
}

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
