#pragma once

#include "ListLanguages.h"

#include <QString>

// The name a language is shown and written by: its own name, else the
// English name of the language its locale names ("ru", "en_GB" and "de-AT"
// give "Russian", "English" and "German"), else the locale as it stands.
// Empty for a language that is not known.
QString languageName(const Language& language);

// The English name of the language a locale names ("pt_BR" gives
// "Portuguese"), or empty when Qt knows no language by it.
QString languageNameOfLocale(const QString& locale);
