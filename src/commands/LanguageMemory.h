#pragma once

#include "model/ListLanguages.h"

#include <QString>

// Where the languages of word files are kept between runs: outside the
// files, which hold texts only, by the file's path. The program keeps them in
// its settings; tests keep them where they like.
class LanguageMemory {
public:
    virtual ~LanguageMemory() = default;

    // The languages kept for the word file at `path`; none known when there
    // are none.
    virtual ListLanguages recall(const QString& path) const = 0;
    // Keeps `languages` for the word file at `path`, as the most recent;
    // languages none of which is known, and no title, forget the file's.
    virtual void remember(const QString& path, const ListLanguages& languages) = 0;

    // A memory that keeps nothing: for commands that are given none.
    static LanguageMemory& none();
};
