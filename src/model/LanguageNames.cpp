#include "LanguageNames.h"

#include <QLocale>

namespace {

// The script a POSIX modifier names, by the script's English name at the
// modifier's end ("ijekavianlatin" is Latin), or AnyScript.
QLocale::Script scriptOfModifier(const QString& modifier)
{
    if (modifier.isEmpty())
        return QLocale::AnyScript;
    for (int value = QLocale::AnyScript + 1; value <= QLocale::LastScript; ++value) {
        const auto script = static_cast<QLocale::Script>(value);
        const QString name = QLocale::scriptToString(script).remove(QLatin1Char(' '));
        if (!name.isEmpty() && modifier.endsWith(name, Qt::CaseInsensitive))
            return script;
    }
    return QLocale::AnyScript;
}

} // namespace

QLocale localeOfTag(const QString& tag)
{
    // "ll_TT.codeset@modifier": Qt reads the rest when the codeset and the
    // modifier are off; an unreadable name gives the C locale.
    QString text = tag.trimmed();
    QString modifier;
    if (const qsizetype at = text.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = text.mid(at + 1);
        text.truncate(at);
    }
    if (const qsizetype dot = text.indexOf(QLatin1Char('.')); dot >= 0)
        text.truncate(dot);
    const QLocale locale(text);
    const QLocale::Script script = scriptOfModifier(modifier);
    if (script == QLocale::AnyScript || locale.language() == QLocale::C)
        return locale;
    return QLocale(locale.language(), script, locale.territory());
}

QString languageNameOfLocale(const QString& locale)
{
    if (locale.isEmpty())
        return {};
    const QLocale::Language language = localeOfTag(locale).language();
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
