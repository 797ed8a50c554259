#pragma once

#include "commands/LanguageMemory.h"

// The languages of word files in the program's settings (lexiprobe.conf),
// as the array "ListLanguages": for each file its path and the languages
// known of it ("foreign", "translation1" ... "translation5", each a name and
// a locale) and the list's "title" when it has one, the file kept or read
// most recently first. The files past the
// `keptFiles` most recent are forgotten, so the settings do not grow without
// end. A path that is not valid UTF-8 cannot be kept there as it is; its
// languages are not kept.
class SettingsLanguageMemory : public LanguageMemory {
public:
    static constexpr int keptFiles = 100;

    ListLanguages recall(const QString& path) const override;
    void remember(const QString& path, const ListLanguages& languages) override;
};
