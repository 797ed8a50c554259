#include "FuzzTargets.h"

#include "formats/DelimitedText.h"
#include "formats/Import.h"
#include "formats/Kvtml.h"
#include "wordfile/WordFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken property: %s\n", what);
        std::abort();
    }
}

bool fitsOutsideFiles(const QList<WordEntry>& entries)
{
    for (const WordEntry& e : entries) {
        if (e.priority < 1 || e.priority > 5)
            return false;
        for (int field = 0; field < WordEntry::textCount; ++field)
            if (e.text(field).size() > maxTextLength)
                return false;
    }
    return true;
}

// What any import gives: nothing after a failure; else entries a word file
// can hold, losses that name them, and a list that KVTML and CSV written by
// the program carry back unchanged.
void checkImport(const ImportResult& result)
{
    if (!result.ok()) {
        check(result.entries.isEmpty() && result.losses.isEmpty(),
              "a failed import leaves no entries and no losses");
        return;
    }
    check(result.entries.size() <= maxWords, "no more entries than a word file holds");
    for (const ImportLoss& loss : result.losses) {
        check(loss.entry >= 0 && loss.entry <= result.entries.size(),
              "a loss names an entry of the list or none");
        check(loss.line >= 1, "a loss names its line");
    }
    QByteArray wordFile;
    check(encodeWordFile(result.entries, allEntries, wordFile).ok(),
          "imported entries can be saved as a word file");
    if (!fitsOutsideFiles(result.entries))
        return;

    // A zero character (a word file may hold one) is refused before CSV is written.
    if (firstZeroCharacter(result.entries).entryPosition == 0) {
        const ImportResult fromCsv = importBytes(encodeCsv(result.entries));
        check(fromCsv.ok() && fromCsv.losses.isEmpty(), "written CSV reads without loss");
        check(fromCsv.entries == result.entries, "written CSV reads back the same entries");
    }

    // An entry without any text (blanks aside) and without a grade is an empty row to
    // KVTML readers, this one included.
    for (const WordEntry& e : result.entries) {
        bool empty = e.priority >= 5;
        for (int field = 0; field < WordEntry::textCount; ++field)
            empty = empty && e.text(field).trimmed().isEmpty();
        if (empty)
            return;
    }
    const KvtmlEncoding kvtml = encodeKvtml(result.entries, QStringLiteral("t"));
    if (!kvtml.ok())
        return; // a control character, refused before anything is written
    const ImportResult fromKvtml = importBytes(kvtml.bytes);
    check(fromKvtml.ok() && fromKvtml.losses.isEmpty(), "written KVTML reads without loss");
    check(fromKvtml.entries == result.entries, "written KVTML reads back the same entries");
}

} // namespace

void fuzzKvtml(const uint8_t* data, size_t size)
{
    checkImport(
        readKvtml(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
}

void fuzzDelimited(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkImport(readDelimitedText(bytes));
    checkImport(importBytes(bytes));
}
