#include "FuzzTargets.h"

#include "formats/DelimitedText.h"
#include "formats/EntryCollector.h"
#include "formats/Import.h"
#include "formats/Kvtml.h"
#include "wordfile/WordFile.h"

#include "wordfile/CodePage.h"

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

namespace {

// Characters an export must carry, or refuse: markup, line ends and
// blanks, control characters, characters of Windows-1252 beyond ASCII, a
// character beyond the first plane, and (in a title only) the noncharacters
// U+FFFE and U+FFFF and half surrogate pairs.
QString hostileText(const uint8_t*& at, const uint8_t* end, bool title)
{
    static const char16_t pieces[] = {u'<',   u'>',   u'&',   u';',   u'#',   u'\r', u'\n', u'\t',
                                      u' ',   u']',   u'\'',  0x01,   0x00,   0x1F,  0x7F,  0xE9,
                                      0x20AC, 0x0152, 0xFFFE, 0xFFFF, 0xD83D, 0xDE00};
    constexpr int pieceCount = sizeof pieces / sizeof pieces[0];
    QString text;
    const int length = at < end ? *at++ % 24 : 0;
    for (int i = 0; i < length && at < end; ++i) {
        const uint8_t b = *at++;
        QChar c = b < 128 && b >= 0x20 ? QChar(b) : QChar(pieces[b % pieceCount]);
        // An entry holds a whole pair where a title may hold half of one.
        if (!title && c.isHighSurrogate()) {
            text.append(c);
            text.append(QChar(0xDE00));
            continue;
        }
        // A word file holds neither a quote nor half a pair, so an entry
        // never does; the noncharacters are left to the title.
        if (!title && (c == u'"' || c.isSurrogate() || c.unicode() >= 0xFFFE))
            continue;
        text.append(c);
    }
    return text;
}

bool blankEntry(const WordEntry& e)
{
    for (int field = 0; field < WordEntry::textCount; ++field)
        for (QChar c : e.text(field))
            if (!c.isSpace())
                return false;
    return true;
}

} // namespace

void fuzzExport(const uint8_t* data, size_t size)
{
    const uint8_t* at = data;
    const uint8_t* end = data + size;
    const QString title = hostileText(at, end, true);
    QList<WordEntry> entries;
    while (at < end && entries.size() < 50) {
        WordEntry& e = entries.emplace_back();
        e.priority = static_cast<qint16>(1 + *at++ % 5);
        for (int field = 0; field < WordEntry::textCount; ++field)
            e.text(field) = hostileText(at, end, false);
    }
    bool storable = true;
    bool zero = false;
    for (const WordEntry& e : entries)
        for (int field = 0; field < WordEntry::textCount; ++field) {
            storable = storable && firstUnstorable(e.text(field)).index < 0;
            zero = zero || e.text(field).contains(QChar(0));
        }
    if (!storable)
        return;

    // Read back, each text is fitted as every import fits it: trimmed, and
    // the foreign word and translations on one line.
    QList<WordEntry> fitted;
    for (const WordEntry& e : entries)
        fitted.append(fittedEntry(e));
    if (!zero) {
        const ImportResult fromCsv = importBytes(encodeCsv(entries));
        check(fromCsv.ok(), "exported CSV imports");
        check(fromCsv.entries == fitted, "exported CSV reads back the same entries");
    }

    const KvtmlEncoding kvtml = encodeKvtml(entries, title);
    if (!kvtml.ok()) {
        const QString& text = entries.value(kvtml.entryPosition - 1).text(kvtml.field);
        check(kvtml.entryPosition >= 1 && text.contains(kvtml.character),
              "a refused export names the text that holds the character");
        const char16_t c = kvtml.character.at(0).unicode();
        check(c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r',
              "KVTML refuses only what XML cannot carry");
        return;
    }
    // An entry of blanks without a grade (priority 5) is an empty row to
    // KVTML readers, skipped; every other entry comes back as it was.
    QList<WordEntry> expected;
    for (const WordEntry& e : fitted)
        if (e.priority != 5 || !blankEntry(e))
            expected.append(e);
    const ImportResult fromKvtml = importBytes(kvtml.bytes);
    check(fromKvtml.ok(), "exported KVTML imports, whatever its title");
    check(fromKvtml.entries == expected, "exported KVTML reads back the same entries");
    check(fromKvtml.losses.isEmpty(), "exported KVTML reads back without loss");
}
