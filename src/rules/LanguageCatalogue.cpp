#include "LanguageCatalogue.h"

#include "model/LanguageNames.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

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
    for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it)
        languages.append({QLocale::languageToString(it.key()), nativeNameOf(it.value()),
                          QLocale::languageToCode(it.key())});
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(languages.begin(), languages.end(),
              [&collator](const KnownLanguage& a, const KnownLanguage& b) {
                  return collator.compare(a.englishName, b.englishName) < 0;
              });
    return languages;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const KnownLanguage* knownByCode(const QString& code)
{
    for (const KnownLanguage& known : knownLanguages())
        if (known.code == code)
            return &known;
    return nullptr;
}

// The language a locale names, when the text reads as one: "de", "pt_BR",
// "de-AT", "sr@latin". Qt reads a name it does not know as the C locale, and
// "english" as English, so the text must also start with the code.
const KnownLanguage* knownByLocale(const QString& text)
{
    const QLocale locale(text);
    if (locale.language() == QLocale::C)
        return nullptr;
    const QString code = QLocale::languageToCode(locale.language());
    const QString lower = text.toLower();
    if (lower != code && !lower.startsWith(code + QLatin1Char('_')) &&
        !lower.startsWith(code + QLatin1Char('-')) && !lower.startsWith(code + QLatin1Char('@')))
        return nullptr;
    return knownByCode(code);
}

} // namespace

QString KnownLanguage::label() const
{
    if (nativeName.isEmpty() || same(nativeName, englishName))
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
    for (const KnownLanguage& known : knownLanguages())
        if (same(text, known.label()) || same(text, known.englishName) ||
            (!known.nativeName.isEmpty() && same(text, known.nativeName)))
            return {known.englishName, known.code};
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
