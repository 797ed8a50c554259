#pragma once

#include <QStringList>

// The files offered under File > Open Recent: the most recent first, each
// once, at most maxRecentFiles. Word files opened or saved, and files of
// other programs imported, which are marked so that choosing one imports it
// again.
constexpr int maxRecentFiles = 8;

// `recent` with `path` put first (moved there if it was already in it).
QStringList withRecentFile(QStringList recent, const QString& path);

// The marks of the recent files that were imported: `imported` once `path`
// has been put first in `recent`, by an import (`byImport`) or as a word
// file. A mark whose file has left `recent` goes too.
QStringList withImportMark(const QStringList& imported, const QStringList& recent,
                           const QString& path, bool byImport);
