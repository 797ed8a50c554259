#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How one sample of a tall script reaches in a font, in parts of the font's
// own ascent: above and below its baseline, and the height of its bounding
// rectangle.
struct SampleShape {
    qreal above = 0;
    qreal below = 0;
    qreal line = 0;
    friend bool operator==(const SampleShape&, const SampleShape&) = default;
};

// The shapes of the samples measured in earlier runs, a list a font, kept in
// one file. Measuring them opens a dozen fonts (CJK, emoji, the Indic
// scripts) and draws every sample, 30 to 45 ms a font: more than the rest of
// the start-up together.
//
// The file names the font set-up it was measured on (`fingerprint`); a file
// of another set-up is not read. Nor is a file that does not read as shapes
// do, whatever damaged it: it is written over with the next shapes measured.
class TallScriptsCache {
public:
    // `samples`: how many shapes each font has.
    TallScriptsCache(QString path, QByteArray fingerprint, qsizetype samples);

    std::optional<QList<SampleShape>> find(const QString& fontKey) const;
    // Keeps the shapes of a font, in memory and in the file. A file that
    // cannot be written costs only the measuring again at the next start.
    void store(const QString& fontKey, const QList<SampleShape>& shapes);

private:
    void read();

    QString m_path;
    QByteArray m_fingerprint;
    qsizetype m_samples;
    QHash<QString, QList<SampleShape>> m_known;
};

// The file the program keeps them in, in the user's cache folder.
QString tallScriptsCachePath();

// What the shapes depend on but the font asked for: the files and folders
// of fontconfig's configuration and its font folders (each with its time of
// change and size, as fontconfig's own cache judges them), with the
// versions of fontconfig and Qt and the platform that draws.
QByteArray fontSetupFingerprint();

// The same of the given configuration files and font folders alone.
QByteArray fingerprintOfFiles(const QStringList& configFiles, const QStringList& fontFolders);
