#pragma once

#include <QCollator>
#include <QLocale>

// English collation without regard to case, as a user with an English
// locale has it; CI itself runs in the C locale.
inline QCollator englishCollator()
{
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}
