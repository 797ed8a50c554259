#pragma once

#include "model/Limits.h"
#include "model/WordEntry.h"
#include "wordfile/FailureCode.h"

#include <QList>
#include <QString>

// What reading another program's file gives: the entries a word list can
// hold, and a note of everything that could not be taken over as it was.
// Readers are pure: bytes in, a result out.

// The formats a file is recognised as, by its content.
enum class ImportFormat { WordFile, Kvtml, Csv, TabText, FlashCards };

// One thing that could not be taken over unchanged.
struct ImportLoss {
    enum class Kind {
        Unstorable,       // double quotes, which a word file cannot hold: left out
        ExtraTranslation, // more than five translations: those past the fifth left out
        TooLong,          // a text longer than maxTextLength: cut there
        UnstorableRow,    // a row whose words are only double quotes: skipped
        UnreadableRow,    // a row or entry that cannot be made sense of: skipped
    };
    Kind kind = Kind::Unstorable;
    // The 1-based position the entry takes in the imported list, or 0 when
    // the row is skipped.
    int entry = 0;
    // The line of the file where the row or entry starts (1-based).
    int line = 0;

    friend bool operator==(const ImportLoss&, const ImportLoss&) = default;
};

struct ImportResult {
    // None on success. DamagedFile for a malformed file, with `line`,
    // `column` and `reason`; TooManyWords past the word file's limit, with
    // a `reason` when the entries that would be kept pass it (without one, a
    // reader stopped at its own bound on the entries it takes in); the
    // codes of reading a file (NotAFile, FileTooLarge, ...) from
    // importFile().
    FailureCode code = FailureCode::None;
    int line = 0;
    int column = 0;
    QString reason; // in English, for the message: "the closing quote is missing"

    ImportFormat format = ImportFormat::Csv;
    QList<WordEntry> entries;
    QList<ImportLoss> losses;
    // Rows and entries without any text, skipped without a word: programs
    // write them between groups, and nothing is lost with them.
    int emptyRows = 0;

    bool ok() const { return code == FailureCode::None; }
};
