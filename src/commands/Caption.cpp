/*
 * Joins the program title and the text after the path's last '/', or the whole path without one.
 */
#include "Caption.h"

#include "Version.h"
#include "wordfile/FileName.h"

QString captionFor(const QString& filePath)
{
    return programTitle() + QStringLiteral(": ") +
           displayedFileName(filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1));
}
