/*
 * Keeps the languages of recently used files in a settings array, newest first. recall reads the
 * whole array and returns the entry whose path matches. remember reads the array and drops the
 * path's old entry. It puts the new entry first when that keeps anything, cuts the list to
 * keptFiles and rewrites the array. Each language is stored as a name and locale pair.
 */
#include "SettingsLanguageMemory.h"

#include "Settings.h"

#include <QList>
#include <QStringList>

namespace {

const QString arrayKey = QStringLiteral("ListLanguages");
const QString pathKey = QStringLiteral("path");
const QString titleKey = QStringLiteral("title");

struct KeptFile {
    QString path;
    ListLanguages languages;
};

QString keyOf(int field)
{
    return field == 0 ? QStringLiteral("foreign") : QStringLiteral("translation%1").arg(field);
}

Language& languageOf(ListLanguages& languages, int field)
{
    // Field 0 is the foreign word; field 3, for example, is translations[2], stored under
    // translation3.
    return field == 0 ? languages.foreign : languages.translations[size_t(field - 1)];
}

QList<KeptFile> readAll(QSettings& settings)
{
    QList<KeptFile> files;
    const int size = settings.beginReadArray(arrayKey);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        KeptFile file{settings.value(pathKey).toString(), {}};
        for (int field = 0; field <= 5; ++field) {
            const QStringList parts = settings.value(keyOf(field)).toStringList();
            // A missing key gives an empty list, so both the name and the locale come out empty.
            languageOf(file.languages, field) = {parts.value(0), parts.value(1)};
        }
        file.languages.title = settings.value(titleKey).toString();
        // Entries without a path are dropped on reading, so the next write loses them.
        if (!file.path.isEmpty())
            files.append(file);
    }
    settings.endArray();
    return files;
}

void writeAll(QSettings& settings, const QList<KeptFile>& files)
{
    // Written afresh: entries past the new end would stay otherwise.
    settings.remove(arrayKey);
    settings.beginWriteArray(arrayKey, int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(pathKey, files[i].path);
        ListLanguages languages = files[i].languages;
        for (int field = 0; field <= 5; ++field) {
            const Language& language = languageOf(languages, field);
            // Unknown languages and an empty title are not written, and they read back empty.
            if (language.known())
                settings.setValue(keyOf(field), QStringList{language.name, language.locale});
        }
        if (!languages.title.isEmpty())
            settings.setValue(titleKey, languages.title);
    }
    settings.endArray();
}

bool keepable(const QString& path)
{
    return !path.isEmpty() && QString::fromUtf8(path.toUtf8()) == path;
}

} // namespace

ListLanguages SettingsLanguageMemory::recall(const QString& path) const
{
    if (!keepable(path))
        return {};
    const std::unique_ptr<QSettings> settings = programSettings();
    for (const KeptFile& file : readAll(*settings))
        if (file.path == path)
            return file.languages;
    return {};
}

void SettingsLanguageMemory::remember(const QString& path, const ListLanguages& languages)
{
    if (!keepable(path))
        return;
    const std::unique_ptr<QSettings> settings = programSettings();
    QList<KeptFile> files = readAll(*settings);
    const qsizetype before = files.size();
    files.removeIf([&path](const KeptFile& file) { return file.path == path; });
    if (!languages.keepsAnything() && files.size() == before)
        return; // nothing kept, nothing to forget
    if (languages.keepsAnything())
        files.prepend({path, languages});
    // With a full list, a new path pushes out the last, least recent entry; remembering a path
    // already kept only moves it to the front.
    if (files.size() > keptFiles)
        files.resize(keptFiles);
    writeAll(*settings, files);
}
