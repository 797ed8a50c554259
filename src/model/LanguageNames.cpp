#include "LanguageNames.h"

#include <QLocale>

QString languageNameOfLocale(const QString& locale)
{
    if (locale.isEmpty())
        return {};
    // Qt reads "ll", "ll_TT", "ll-TT" and "ll@variant"; a name it cannot
    // read gives the C locale.
    const QLocale::Language language = QLocale(locale).language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return {};
    return QLocale::languageToString(language);
}

QString languageName(const Language& language)
{
    if (!language.name.isEmpty())
        return language.name;
    const QString fromLocale = languageNameOfLocale(language.locale);
    return fromLocale.isEmpty() ? language.locale : fromLocale;
}
