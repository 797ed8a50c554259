#pragma once

#include <QFont>
#include <QStringList>

// The sans-serif face the window and its dialogs were laid out for; where it
// is missing, the nearest metric-compatible one.
inline QFont sansSerifFont(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    return font;
}
