/*
 * Stores the last folder of each kind of file dialog under its own key, opening the program's
 * settings anew on each call.
 */
#include "SettingsFolderMemory.h"

#include "Settings.h"

namespace {

QString keyOf(FileKind kind)
{
    switch (kind) {
    case FileKind::WordFile:
        return QStringLiteral("Folders/WordFiles");
    case FileKind::Import:
        return QStringLiteral("Folders/Imports");
    case FileKind::Export:
        return QStringLiteral("Folders/Exports");
    }
    return {};
}

} // namespace

QString SettingsFolderMemory::recall(FileKind kind) const
{
    return programSettings()->value(keyOf(kind)).toString();
}

void SettingsFolderMemory::remember(FileKind kind, const QString& folder)
{
    // Converting to UTF-8 and back alters text UTF-8 cannot hold, so such a folder is not written.
    if (QString::fromUtf8(folder.toUtf8()) != folder)
        return;
    programSettings()->setValue(keyOf(kind), folder);
}
