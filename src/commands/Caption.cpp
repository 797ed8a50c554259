#include "Caption.h"

QString captionFor(const QString& filePath)
{
    return QStringLiteral("Lexiprobe 2.3: ") + filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
}
