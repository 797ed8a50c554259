#include "RecentFiles.h"

QStringList withRecentFile(QStringList recent, const QString& path)
{
    if (path.isEmpty())
        return recent;
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > maxRecentFiles)
        recent.removeLast();
    return recent;
}
