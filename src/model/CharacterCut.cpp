#include "CharacterCut.h"

#include <QTextBoundaryFinder>

#include <algorithm>

qsizetype characterCut(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.size();
    if (limit <= 0)
        return 0;
    // Whether `limit` is a boundary depends on what comes before it and on
    // the character that follows it (up to two units).
    const QStringView window = text.first(std::min(text.size(), limit + 2));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(limit);
    if (finder.isAtBoundary())
        return limit;
    return std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}
