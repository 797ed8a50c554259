#include "Caption.h"

#include "Version.h"

QString captionFor(const QString& filePath)
{
    return programTitle() + QStringLiteral(": ") +
           filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
}
