/*
 * Keeps, for each file kind, the folder of the last file used, copying each change into a
 * FolderMemory once setMemory has been called. Every lookup goes through folder(), which falls
 * back to the documents folder, then the home folder, when the kept folder no longer exists.
 * proposal and inFolder build dialog paths from that folder.
 */
#include "FileFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

size_t indexOf(FileKind kind)
{
    // The enum order WordFile, Import, Export maps directly onto the three array slots.
    return size_t(kind);
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

void FileFolders::setMemory(FolderMemory& memory)
{
    m_memory = &memory;
    // What was remembered this run is replaced; an empty recall leaves the slot empty, so folder()
    // falls back.
    for (FileKind kind : {FileKind::WordFile, FileKind::Import, FileKind::Export})
        m_folders[indexOf(kind)] = memory.recall(kind);
}

QString FileFolders::documentsFolder() const
{
    const QString documents =
        m_documents.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : m_documents;
    return isFolder(documents) ? documents : QDir::homePath();
}

QString FileFolders::folder(FileKind kind) const
{
    // A folder removed or unmounted since is no place to open a dialog in.
    const QString& kept = m_folders[indexOf(kind)];
    return isFolder(kept) ? kept : documentsFolder();
}

void FileFolders::rememberFileOf(FileKind kind, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // An unchanged folder is not written to the memory again.
    if (folder == m_folders[indexOf(kind)])
        return;
    m_folders[indexOf(kind)] = folder;
    if (m_memory)
        m_memory->remember(kind, folder);
}

QString FileFolders::proposal(FileKind kind, const QString& lastChosen) const
{
    const QString dir = folder(kind);
    // For example, "/a/b.txt" is proposed when the kind's folder is "/a"; "/a/" has no file name
    // and is not.
    if (!lastChosen.isEmpty() && QFileInfo(lastChosen).absolutePath() == dir &&
        !QFileInfo(lastChosen).fileName().isEmpty())
        return lastChosen;
    return inFolder(kind, QString());
}

QString FileFolders::inFolder(FileKind kind, const QString& name) const
{
    const QString dir = folder(kind);
    // A folder already ending in a slash, such as the root "/", gets no second one.
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}
