/*
 * Keeps the Open Recent list and its import marks in step. A path moves to the front and the list
 * is trimmed to its limit. The marks are then rebuilt against the new list.
 */
#include "RecentFiles.h"

QStringList withRecentFile(QStringList recent, const QString& path)
{
    // An empty path leaves the list unchanged.
    if (path.isEmpty())
        return recent;
    // Every earlier copy of the path goes, so the path appears only once.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > maxRecentFiles)
        recent.removeLast();
    return recent;
}

QStringList withImportMark(const QStringList& imported, const QStringList& recent,
                           const QString& path, bool byImport)
{
    QStringList marks;
    // This drops the path itself, marks whose files left the list, and repeated marks.
    for (const QString& mark : imported)
        if (mark != path && recent.contains(mark) && !marks.contains(mark))
            marks << mark;
    // When the file is opened as a word file, its old mark stays dropped.
    if (byImport && recent.contains(path))
        marks.prepend(path);
    return marks;
}
