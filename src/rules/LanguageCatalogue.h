#pragma once

#include "model/ListLanguages.h"

#include <QList>
#include <QString>

// The languages a user picks a list's languages from: every language Qt
// has locale data for, by its English name and its own ("German (Deutsch)"),
// in the order of the English names. A language written in more than one
// script is offered once for each, since each sorts its own way: "Serbian
// (Cyrillic, српски)" and "Serbian (Latin, srpski)", the one its locales
// use by default first.
struct KnownLanguage {
    QString englishName; // "German"
    QString nativeName;  // "Deutsch"; empty when Qt has none
    QString code;        // the ISO 639 code, with the script where it has several: "de", "sr-Latn"
    QString scriptName;  // "Latin" where the language has several scripts, else empty

    // "German (Deutsch)", "English" where the names are one, "Serbian
    // (Latin, srpski)" for one script of several.
    QString label() const;
};

const QList<KnownLanguage>& knownLanguages();

// The language a typed text names: a known language by its label, its
// English or its own name, or a locale ("de", "pt_BR", "de-AT", "sr@latin"), without
// regard to case, gives its English name and the locale (the language's
// code for a name, the locale as typed for a locale); any other text is a
// name alone. An empty text (blanks only) is no language.
Language languageFromText(const QString& typed);

// What the box of a language shows: the label of a known language whose
// locale it has, unless it carries a name of its own ("Original"), which is
// shown instead; the locale for a language Qt does not know; nothing for
// none.
QString languageText(const Language& language);
