#pragma once

#include <QString>

// "Lexiprobe 2.3: " and the file name part of the open file's path.
QString captionFor(const QString& filePath);
