/*
 * Keeps the measured shapes of the samples, one list per font key, in memory and in one JSON file
 * stamped with a fingerprint of the font set-up. The constructor reads the file once; find answers
 * from memory only; store adds a font and writes the whole file again. A file is taken only when
 * its fingerprint matches and every font holds three plausible figures per sample; any fault
 * leaves memory empty. The fingerprint hashes fontconfig's configuration files and font folders
 * with the fontconfig and Qt versions and the platform.
 */
#include "TallScriptsCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <cmath>

namespace {

// No sample reaches further than a few times the ascent; a larger or
// negative figure is no measurement.
bool plausible(const QJsonValue& value)
{
    // A value that is not a number reads as -1 and fails `x >= 0`, and isDouble rejects it anyway.
    const double x = value.toDouble(-1);
    return value.isDouble() && std::isfinite(x) && x >= 0 && x < 16;
}

// Collects a fontconfig string list and frees it; a null list gives an empty result.
QStringList strings(FcStrList* list)
{
    QStringList result;
    if (!list)
        return result;
    while (FcChar8* s = FcStrListNext(list))
        result << QFile::decodeName(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
    return result;
}

} // namespace

TallScriptsCache::TallScriptsCache(QString path, QByteArray fingerprint, qsizetype samples)
    : m_path(std::move(path)), m_fingerprint(std::move(fingerprint)), m_samples(samples)
{
    read();
}

void TallScriptsCache::read()
{
    QFile file(m_path);
    // A missing, unreadable or larger-than-1 MiB file leaves no shapes known.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = document.object();
    // A file measured on another set-up is ignored as a whole.
    if (root.value(QLatin1String("fingerprint")).toString().toLatin1() != m_fingerprint)
        return;
    const QJsonObject fonts = root.value(QLatin1String("fonts")).toObject();
    // Filled aside and assigned only at the end, so one bad font discards the whole file, never
    // part of it.
    QHash<QString, QList<SampleShape>> known;
    for (auto font = fonts.begin(); font != fonts.end(); ++font) {
        const QJsonArray figures = font.value().toArray();
        // With 9 samples a font needs 27 figures: above, below and line for each sample in turn.
        if (figures.size() != 3 * m_samples)
            return;
        QList<SampleShape> shapes;
        for (qsizetype i = 0; i < figures.size(); i += 3) {
            if (!plausible(figures[i]) || !plausible(figures[i + 1]) || !plausible(figures[i + 2]))
                return;
            shapes.append(
                {figures[i].toDouble(), figures[i + 1].toDouble(), figures[i + 2].toDouble()});
        }
        known.insert(font.key(), shapes);
    }
    m_known = known;
}

std::optional<QList<SampleShape>> TallScriptsCache::find(const QString& fontKey) const
{
    const auto found = m_known.constFind(fontKey);
    if (found == m_known.constEnd())
        return std::nullopt;
    return *found;
}

void TallScriptsCache::store(const QString& fontKey, const QList<SampleShape>& shapes)
{
    // A list of the wrong length is kept nowhere, since it would make read reject the whole file.
    if (shapes.size() != m_samples)
        return;
    m_known.insert(fontKey, shapes);
    // Every known font is written, not just the new one, so the file holds all shapes so far.
    QJsonObject fonts;
    for (auto font = m_known.cbegin(); font != m_known.cend(); ++font) {
        QJsonArray figures;
        for (const SampleShape& shape : font.value())
            figures << shape.above << shape.below << shape.line;
        fonts.insert(font.key(), figures);
    }
    const QJsonObject root{{QLatin1String("fingerprint"), QString::fromLatin1(m_fingerprint)},
                           {QLatin1String("fonts"), fonts}};
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file whole.
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

QString tallScriptsCachePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QLatin1String("/tall-scripts.json");
}

QByteArray fingerprintOfFiles(const QStringList& configFiles, const QStringList& fontFolders)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each entry is the path, its time of change (-1 when it does not exist) and its size, ended
    // by a newline.
    auto add = [&hash](const QString& path) {
        const QFileInfo info(path);
        hash.addData(QFile::encodeName(path));
        hash.addData(
            QByteArray::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1));
        hash.addData(QByteArray::number(info.size()));
        hash.addData(QByteArrayView("\n"));
    };
    for (const QString& file : configFiles)
        add(file);
    // Separates the two lists, so a path that moves from one list to the other changes the hash.
    hash.addData(QByteArrayView("--\n"));
    for (const QString& folder : fontFolders)
        add(folder);
    return hash.result().toHex();
}

QByteArray fontSetupFingerprint()
{
    // The configuration Qt's font database reads (fontconfig loads it once
    // a process).
    FcConfig* config = FcConfigGetCurrent();
    const QByteArray files = fingerprintOfFiles(strings(FcConfigGetConfigFiles(config)),
                                                strings(FcConfigGetFontDirs(config)));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(files);
    hash.addData(QByteArray::number(FcGetVersion()));
    hash.addData(QByteArrayView(qVersion()));
    hash.addData(QGuiApplication::platformName().toUtf8());
    return hash.result().toHex();
}
