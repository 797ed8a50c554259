#pragma once

#include <QFont>
#include <QStringList>

// The sans-serif face the window and its dialogs were laid out for; where it
// is missing, the nearest metric-compatible one. Emoji come in colour before
// DejaVu Sans's few black-and-white ones, so that all emoji of a text look
// alike; the other scripts come from DejaVu Sans or the fonts Qt falls back on.
inline QFont sansSerifFont(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Noto Color Emoji"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    return font;
}
