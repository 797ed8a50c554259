#pragma once

#include <QStringList>

// The word files offered under File > Open Recent: the most recent first,
// each once, at most maxRecentFiles.
constexpr int maxRecentFiles = 8;

// `recent` with `path` put first (moved there if it was already in it).
QStringList withRecentFile(QStringList recent, const QString& path);
