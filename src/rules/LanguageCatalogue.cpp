#include "LanguageCatalogue.h"

#include "model/LanguageNames.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// Qt names a language in its own tongue per locale, often with the country
// ("American English", "español de España"); the name most of its locales
// share is the language's own ("English", "español").
QString nativeNameOf(const QList<QLocale>& locales)
{
    QHash<QString, int> counts;
    for (const QLocale& locale : locales)
        ++counts[locale.nativeLanguageName()];
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        if (it.value() > bestCount ||
            (it.value() == bestCount && (it.key().size() < best.size() ||
                                         (it.key().size() == best.size() && it.key() < best)))) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QList<KnownLanguage> makeCatalogue()
{
    QHash<QLocale::Language, QList<QLocale>> byLanguage;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (locale.language() != QLocale::C)
            byLanguage[locale.language()].append(locale);
    QList<KnownLanguage> languages;
    for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it) {
        const QString englishName = QLocale::languageToString(it.key());
        const QString code = QLocale::languageToCode(it.key());
        // The scripts a language is written in by default in some country
        // (Serbian: Cyrillic in Serbia, Latin in Montenegro); not those of
        // a rare locale alone, such as English in the Deseret alphabet.
        QSet<QLocale::Script> usedScripts;
        for (const QLocale& locale : it.value())
            usedScripts.insert(QLocale(it.key(), QLocale::AnyScript, locale.territory()).script());
        QHash<QLocale::Script, QList<QLocale>> byScript;
        for (const QLocale& locale : it.value())
            if (usedScripts.contains(locale.script()))
                byScript[locale.script()].append(locale);
        if (byScript.size() <= 1) {
            languages.append({englishName, nativeNameOf(it.value()), code, {}});
            continue;
        }
        // The language's usual script, as a locale of the language alone
        // has it, comes first.
        const QLocale::Script usual = QLocale(it.key()).script();
        QList<QLocale::Script> scripts = byScript.keys();
        std::sort(scripts.begin(), scripts.end(), [usual](QLocale::Script a, QLocale::Script b) {
            if ((a == usual) != (b == usual))
                return a == usual;
            return QLocale::scriptToString(a) < QLocale::scriptToString(b);
        });
        for (QLocale::Script script : scripts)
            languages.append({englishName, nativeNameOf(byScript.value(script)),
                              code + QLatin1Char('-') + QLocale::scriptToCode(script),
                              QLocale::scriptToString(script)});
    }
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable: the scripts of one language keep their order.
    std::stable_sort(languages.begin(), languages.end(),
                     [&collator](const KnownLanguage& a, const KnownLanguage& b) {
                         return collator.compare(a.englishName, b.englishName) < 0;
                     });
    return languages;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The language a locale names, when the text reads as one: "de", "pt_BR",
// "de-AT", "sr@latin", "sr-Latn". Qt reads a name it does not know as the
// C locale, and "english" as English, so the text must also start with the
// code. Of a language with several scripts, the one the locale is written in.
const KnownLanguage* knownByLocale(const QString& text)
{
    const QLocale locale = localeOfTag(text);
    if (locale.language() == QLocale::C)
        return nullptr;
    const QString code = QLocale::languageToCode(locale.language());
    const QString lower = text.toLower();
    if (lower != code && !lower.startsWith(code + QLatin1Char('_')) &&
        !lower.startsWith(code + QLatin1Char('-')) && !lower.startsWith(code + QLatin1Char('@')))
        return nullptr;
    const QString withScript = code + QLatin1Char('-') + QLocale::scriptToCode(locale.script());
    const KnownLanguage* first = nullptr;
    for (const KnownLanguage& known : knownLanguages()) {
        if (known.code == code || known.code == withScript)
            return &known;
        if (!first && known.code.startsWith(code + QLatin1Char('-')))
            first = &known;
    }
    return first;
}

} // namespace

QString KnownLanguage::label() const
{
    const bool ownName = !nativeName.isEmpty() && !same(nativeName, englishName);
    if (!scriptName.isEmpty())
        return ownName ? QStringLiteral("%1 (%2, %3)").arg(englishName, scriptName, nativeName)
                       : QStringLiteral("%1 (%2)").arg(englishName, scriptName);
    if (!ownName)
        return englishName;
    return QStringLiteral("%1 (%2)").arg(englishName, nativeName);
}

const QList<KnownLanguage>& knownLanguages()
{
    static const QList<KnownLanguage> catalogue = makeCatalogue();
    return catalogue;
}

Language languageFromText(const QString& typed)
{
    const QString text = typed.simplified();
    if (text.isEmpty())
        return {};
    for (const KnownLanguage& known : knownLanguages()) {
        if (same(text, known.label()) ||
            (!known.nativeName.isEmpty() && same(text, known.nativeName)) ||
            (!known.scriptName.isEmpty() &&
             same(text, QStringLiteral("%1 (%2)").arg(known.englishName, known.scriptName))))
            return {known.englishName, known.code};
        // A language of several scripts named alone is in its usual script.
        if (same(text, known.englishName))
            return {known.englishName, known.code.section(QLatin1Char('-'), 0, 0)};
    }
    if (const KnownLanguage* known = knownByLocale(text))
        return {known->englishName, same(text, known->code) ? known->code : text};
    return {text, {}};
}

QString languageText(const Language& language)
{
    if (!language.known())
        return {};
    const KnownLanguage* known = nullptr;
    if (!language.locale.isEmpty())
        known = knownByLocale(language.locale);
    if (known && (language.name.isEmpty() || same(language.name, known->englishName) ||
                  same(language.name, known->nativeName) || same(language.name, known->label())))
        return known->label();
    return languageName(language);
}
