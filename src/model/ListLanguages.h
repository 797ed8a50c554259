#pragma once

#include <QString>

#include <array>

// A language a list's texts are in: the name a user reads ("Russian",
// "Deutsch") and its locale ("ru", "de-AT", "zh-Hans"); either may be empty
// when it is not known.
struct Language {
    QString name;
    QString locale;

    bool known() const { return !name.isEmpty() || !locale.isEmpty(); }
    friend bool operator==(const Language&, const Language&) = default;
};

// The languages of the open list: its foreign words' and each translation's,
// and the title another program's file gave the list, which goes back out
// with it. They live outside the word file, which holds texts only.
struct ListLanguages {
    Language foreign;
    std::array<Language, 5> translations;
    QString title;

    bool known() const
    {
        if (foreign.known())
            return true;
        for (const Language& language : translations) {
            if (language.known())
                return true;
        }
        return false;
    }
    // Anything worth keeping for the list's file: a language or the title.
    bool keepsAnything() const { return known() || !title.isEmpty(); }
    friend bool operator==(const ListLanguages&, const ListLanguages&) = default;
};
