#pragma once

#include "ListLanguages.h"

#include <QLocale>
#include <QString>

// The name a language is shown and written by: its own name, else the
// English name of the language its locale names ("ru", "en_GB" and "de-AT"
// give "Russian", "English" and "German"), else the locale as it stands.
// Empty for a language that is not known.
QString languageName(const Language& language);

// The English name of the language a locale names ("pt_BR" gives
// "Portuguese"), or empty when Qt knows no language by it.
QString languageNameOfLocale(const QString& locale);

// The locale a list's language tag names, as its speakers read it. Tags come
// in BCP 47 ("sr-Latn", "pt-BR") and in the POSIX form of desktop
// translations ("sr@latin", "sr_RS@ijekavianlatin", "en_GB.UTF-8"), where a
// modifier can name the script: Qt reads the POSIX form but drops the
// modifier, which would sort a Serbian list in Latin letters as Cyrillic
// Serbian. A modifier that names a script ("latin", "cyrillic",
// "ijekavianlatin", "devanagari") gives that script; any other ("ijekavian",
// "valencia") keeps the language's usual one. A tag Qt cannot read gives the
// C locale.
QLocale localeOfTag(const QString& tag);
