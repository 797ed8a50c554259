/*
 * Qt Test cases for the list import and export code: KVTML, delimited text, flash-card exports and
 * the program's own word file, plus the HTML-to-text helper. Most cases are data-driven: each
 * `_data` slot adds named rows, and its test slot reads them back with QFETCH. The test feeds
 * bytes or a path to `importBytes` or `importFile` and checks the `ImportResult`: format, entries,
 * losses, empty rows, languages, title, or a failure code with its line and column. The export
 * cases run `encodeKvtml`, `encodeCsv` and `encodeWordFile`, then import the output again to see
 * that it reads back. Inputs meant to need large amounts of memory are imported in a forked child
 * that has a fixed memory allowance.
 */
#include "TestData.h"
#include "formats/DelimitedText.h"
#include "formats/EntryCollector.h"
#include "formats/HtmlText.h"
#include "formats/Import.h"
#include "formats/Kvtml.h"
#include "support/WordLists.h"
#include "wordfile/CodePage.h"
#include "wordfile/WordFile.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Registers the enums and the loss type with Qt's meta-type system, so QTest columns can hold them
// and QFETCH can read them.
Q_DECLARE_METATYPE(FailureCode)
Q_DECLARE_METATYPE(ImportFormat)
Q_DECLARE_METATYPE(ImportLoss)

using Kind = ImportLoss::Kind;

namespace {

// Writes the priority and then every text field, joined by '|', so a QCOMPARE failure prints both
// entries in a readable form. For example, priority 5 with foreign word "a" and first translation
// "b" starts as "5:a|b|", followed by one more '|' for each further empty field.
QString describe(const WordEntry& e)
{
    QStringList texts;
    // Loops over the fields by index up to `WordEntry::textCount`, so a field added to that count
    // is compared with no change here.
    for (int field = 0; field < WordEntry::textCount; ++field)
        texts << e.text(field);
    // The priority comes first, so a difference in priority alone is still visible in the message.
    return QString::number(e.priority) + QLatin1Char(':') + texts.join(QLatin1Char('|'));
}

// "name/locale" of the foreign word's language, then the translations'.
QString describe(const ListLanguages& languages)
{
    // The foreign word's language always comes first, even when its name and locale are both
    // empty, which gives "/" for that slot.
    QStringList parts{languages.foreign.name + QLatin1Char('/') + languages.foreign.locale};
    for (const Language& language : languages.translations)
        parts << language.name + QLatin1Char('/') + language.locale;
    return parts.join(QStringLiteral(", "));
}

// Compares entry by entry, so that a failure names the entry that differs.
void compareEntries(const QList<WordEntry>& actual, const QList<WordEntry>& expected)
{
    // Compares only the pairs both lists have, so a list that is too short still reports its first
    // differing entry and not only a size mismatch.
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QCOMPARE(describe(actual[i]), describe(expected[i]));
    // Compares the sizes only after the common prefix matches, so a surplus or missing entry at
    // the end is still caught.
    QCOMPARE(actual.size(), expected.size());
}

// Each loss becomes "kind K entry E line L", and the losses are joined with "; ". Two empty lists
// both give the empty string, so they compare equal.
QString describe(const QList<ImportLoss>& losses)
{
    QStringList out;
    for (const ImportLoss& loss : losses)
        out << QStringLiteral("kind %1 entry %2 line %3")
                   .arg(int(loss.kind))
                   .arg(loss.entry)
                   .arg(loss.line);
    return out.join(QLatin1String("; "));
}

// Imports `bytes` in a child process that may take 256 MB of memory beyond
// what it holds already: true when the import ends there with `entries`.
bool importsInLittleMemory(const QByteArray& bytes, const QList<WordEntry>& entries)
{
    // In the child, `child` is 0. It runs the import under a memory limit and never returns. The
    // parent continues below and only reads the child's exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child reads its own size from /proc, because the limit must be counted on top of
        // what the forked test process already maps.
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            ::_exit(2);
        // The first field of statm is the total program size in pages, so it is multiplied by the
        // page size. For example, 50,000 pages × 4096 bytes = 204,800,000 bytes already in use.
        const rlim_t used = statm.readAll().split(' ').value(0).toULongLong() *
                            static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        // `256 << 20` is 268,435,456 bytes. The soft and hard limits are both set to the current
        // size plus that allowance, so the import cannot raise its own limit.
        const rlimit limit{used + (rlim_t{256} << 20), used + (rlim_t{256} << 20)};
        // If statm could not be parsed, `used` is 0 and the limit would allow only 256 MB in
        // total. The child then exits with 2, so the case fails instead of measuring the wrong
        // thing.
        if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        // The child never returns to the test: it ends here, whatever happens.
        try {
            // Exit codes: 0 means the import succeeded with exactly the expected entries, 1 means
            // a wrong or failed result, 2 means setup failed, and 3 means an exception. An
            // allocation beyond RLIMIT_AS typically raises std::bad_alloc and lands in code 3.
            const ImportResult result = importBytes(bytes);
            ::_exit(result.ok() && result.entries == entries ? 0 : 1);
        } catch (...) {
            ::_exit(3);
        }
    }
    // The `status` value is read only when the child exited normally. A child killed by a signal
    // makes WIFEXITED false, and that also counts as failure.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit with code 0 means the import stayed within the allowance and gave the
    // expected entries.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The bytes import, with no loss, to exactly these entries.
void importsExactly(const QByteArray& bytes, const QList<WordEntry>& entries)
{
    // Requires success, the exact entries, and an empty loss list. Empty rows are not checked
    // here.
    const ImportResult result = importBytes(bytes);
    // On failure, the result's reason is printed so the message shows why the import refused the
    // bytes.
    QVERIFY2(result.ok(), qPrintable(result.reason));
    compareEntries(result.entries, entries);
    QVERIFY(result.losses.isEmpty());
}

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Each private slot is one test case that QTest discovers through moc. A slot with the suffix
// `_data` supplies the rows for the slot of the same name.
class TestFormats : public QObject {
    Q_OBJECT

private slots:
    // Small files shaped like those the other programs write, each read to
    // exact entries.
    void readsFilesOfOtherPrograms_data()
    {
        // Every row names a file under the test data folder "formats/", the format it must be
        // detected as, and the entries and losses it must give.
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportFormat>("format");
        QTest::addColumn<QList<WordEntry>>("entries");
        QTest::addColumn<QList<ImportLoss>>("losses");

        // The KVTML grades become priorities (see mapsGradesAndPriorities), and the decoded entity
        // "&" appears in the second translation.
        QTest::newRow("KWordQuiz: grades, an entity, one lesson")
            << "kwordquiz.kvtml" << ImportFormat::Kvtml
            << QList<WordEntry>{wordEntry(3, "hablar", "to speak"),
                                wordEntry(5, "comer", "to eat & to dine"),
                                wordEntry(1, u("año"), "year")}
            << QList<ImportLoss>{};
        // Nested lessons in document order, then the entry no lesson lists;
        // the word types' reference to entry 3 is no lesson. The notes of
        // translations follow the foreign word's in the order of the
        // languages, marked with theirs.
        QTest::newRow("Parley: three languages, nested lessons, notes, grades")
            << "parley.kvtml" << ImportFormat::Kvtml
            << QList<WordEntry>{wordEntry(5, u("l'hôtel"), "", "", "das Hotel"),
                                wordEntry(2, "le billet", "the ticket",
                                          u("ce qu'on achète pour voyager"), "die Fahrkarte"),
                                wordEntry(4, "la gare", "the station",
                                          u("f.\r\nJe vais à la gare.\r\n"
                                            "Translation 1, example: I am going to the station.\r\n"
                                            "Translation 2, comment: m."),
                                          "der Bahnhof"),
                                wordEntry(5, "la valise", "the suitcase")}
            << QList<ImportLoss>{};
        // A list with one language has no translation. Its comments go to the phrases, which are
        // the third argument of `wordEntry`.
        QTest::newRow("one language with comments")
            << "single-language.kvtml" << ImportFormat::Kvtml
            << QList<WordEntry>{wordEntry(5, u("Bär"), "", u("ein großes Raubtier")),
                                wordEntry(5, "Katze", "", "ein Haustier")}
            << QList<ImportLoss>{};
        // The older KVTML layout must give the same kind of entries as version 2.0, with
        // priorities taken from its grades.
        QTest::newRow("KVTML 1.x")
            << "version1.kvtml" << ImportFormat::Kvtml
            << QList<WordEntry>{wordEntry(3, "rosso", "red"), wordEntry(5, "verde", "green")}
            << QList<ImportLoss>{};
        QTest::newRow("spreadsheet CSV: BOM, semicolons, names row, quotes")
            << "spreadsheet.csv" << ImportFormat::Csv
            << QList<WordEntry>{wordEntry(5, u("Straße"), "street",
                                          "Die Straße ist lang; sehr lang."),
                                wordEntry(5, "Haus", "house", "Er sagte: Komm!\r\nZweite Zeile"),
                                wordEntry(5, u("Äpfel"), "apples")}
            << QList<ImportLoss>{{Kind::Unstorable, 2, 3}};
        QTest::newRow("flash-card export: header lines, HTML, tags column")
            << "flashcards.txt" << ImportFormat::FlashCards
            << QList<WordEntry>{wordEntry(5, "la maison", "the house; the home"),
                                wordEntry(5, "oui", "yes & indeed"),
                                wordEntry(5, "tab here", u("déjà été"))}
            << QList<ImportLoss>{{Kind::Unstorable, 2, 5}};
    }
    void readsFilesOfOtherPrograms()
    {
        // Stops before any file is read when the test data folder is not available.
        REQUIRE_TEST_DATA();
        QFETCH(QString, file);
        QFETCH(ImportFormat, format);
        QFETCH(QList<WordEntry>, entries);
        QFETCH(QList<ImportLoss>, losses);

        // Imports through the path, so format detection runs on the real file contents.
        const ImportResult result = importFile(testDataPath("formats/" + file));
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(result.format, format);
        compareEntries(result.entries, entries);
        // Losses are compared through `describe`, so the kind, entry and line of each loss must
        // all match and be in the same order.
        QCOMPARE(describe(result.losses), describe(losses));
    }

    // Every class of loss is counted with the entry it concerns (or the line
    // of a row left out), and what can be kept is kept.
    void reportsEachLoss_data()
    {
        // `emptyRows` counts rows that held nothing at all. These are skipped without being
        // reported as losses.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");
        QTest::addColumn<QList<ImportLoss>>("losses");
        QTest::addColumn<int>("emptyRows");

        QTest::newRow("double quotes are left out, every script is kept")
            << u("a,b\n\"say \"\"hi\"\"\",\u4e2d\u6587 Chinese\n").toUtf8()
            << QList<WordEntry>{wordEntry(5, "a", "b"),
                                wordEntry(5, "say hi", u("\u4e2d\u6587 Chinese"))}
            << QList<ImportLoss>{{Kind::Unstorable, 2, 2}} << 0;
        QTest::newRow("more than five translations")
            << QByteArray("f,1,2,3,4,5,6,7\ng,1,,,,,,\n")
            << QList<WordEntry>{[] {
                                    WordEntry e = wordEntry(5, "f", "1", "", "2");
                                    e.translation3 = "3";
                                    e.translation4 = "4";
                                    e.translation5 = "5";
                                    return e;
                                }(),
                                wordEntry(5, "g", "1")}
            << QList<ImportLoss>{{Kind::ExtraTranslation, 1, 1}} << 0;
        // A text of `maxTextLength + 5` characters is cut to its first `maxTextLength` characters,
        // with one TooLong loss for entry 1.
        QTest::newRow("a text longer than an entry box holds is cut")
            << QByteArray("x," + QByteArray(maxTextLength + 5, 'y') + "\n")
            << QList<WordEntry>{wordEntry(5, "x", QString(maxTextLength, QLatin1Char('y')))}
            << QList<ImportLoss>{{Kind::TooLong, 1, 1}} << 0;
        // The Notes column header sends the third column to the phrases. The comma inside the
        // quoted note does not split it.
        QTest::newRow("Greek words and notes are kept whole")
            << u("Front,Back,Notes\n\u03b1,\u03b2 \u03b3,\"1977, \u03b4\"\nx,y,\n").toUtf8()
            << QList<WordEntry>{wordEntry(5, u("\u03b1"), u("\u03b2 \u03b3"), u("1977, \u03b4")),
                                wordEntry(5, "x", "y")}
            << QList<ImportLoss>{} << 0;
        QTest::newRow("words that are only double quotes: no card, only notes")
            << QByteArray("Front,Back,Notes\n\"\"\"\",\"\"\"\",1977\nx,y,\n")
            << QList<WordEntry>{wordEntry(5, "x", "y")}
            << QList<ImportLoss>{{Kind::UnstorableRow, 0, 2}} << 0;
        // In the first row, "z" sits in column 302, far past the last field a list has, so it is
        // reported as an extra translation. The second row has only empty fields out there, so it
        // is not a loss.
        QTest::newRow("text far past the columns read is a translation left out")
            << "a" + QByteArray(300, ',') + "z\nb," + QByteArray(300, ',') + ",\n"
            << QList<WordEntry>{wordEntry(5, "a"), wordEntry(5, "b")}
            << QList<ImportLoss>{{Kind::ExtraTranslation, 1, 1}} << 0;
        // Programs write empty rows between groups: nothing is lost with them.
        QTest::newRow("empty rows are skipped and only counted")
            << QByteArray("a,b\n\n ,\n\"\",\"\"\r\nc,d\n")
            << QList<WordEntry>{wordEntry(5, "a", "b"), wordEntry(5, "c", "d")}
            << QList<ImportLoss>{} << 3;
        // The trailing blank after the second Chinese character is trimmed away. Only the final
        // blank line is counted as an empty row.
        QTest::newRow("a row in another script is kept, not taken for empty")
            << u("a,b\n\u4e2d,\u6587 \n\n").toUtf8()
            << QList<WordEntry>{wordEntry(5, "a", "b"), wordEntry(5, u("\u4e2d"), u("\u6587"))}
            << QList<ImportLoss>{} << 1;
        QTest::newRow("a row of nothing but double quotes is a loss, not empty")
            << QByteArray("a,b\n\"\"\"\",\"\"\"\"\"\"\n\n")
            << QList<WordEntry>{wordEntry(5, "a", "b")}
            << QList<ImportLoss>{{Kind::UnstorableRow, 0, 2}} << 1;
        QTest::newRow("KVTML entries without an id or twice the same are unreadable")
            << QByteArray(
                   "<kvtml version=\"2.0\"><entries>"
                   "<entry id=\"0\"><translation id=\"0\"><text>a</text></translation></entry>\n"
                   "<entry><translation id=\"0\"><text>b</text></translation></entry>\n"
                   "<entry id=\"0\"><translation id=\"0\"><text>c</text></translation></entry>\n"
                   "<entry id=\"1\"/>"
                   "</entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "a")}
            << QList<ImportLoss>{{Kind::UnreadableRow, 0, 2}, {Kind::UnreadableRow, 0, 3}} << 1;
        // Translation ids 0 to 5 fill the six text fields. Id 6 has no field, so its text "far" is
        // an ExtraTranslation loss on entry 1.
        QTest::newRow("a KVTML word past the sixth language")
            << QByteArray("<kvtml version=\"2.0\"><entries><entry id=\"0\">"
                          "<translation id=\"0\"><text>a</text></translation>"
                          "<translation id=\"6\"><text>far</text></translation>"
                          "</entry></entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "a")}
            << QList<ImportLoss>{{Kind::ExtraTranslation, 1, 1}} << 0;
    }
    void reportsEachLoss()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        QFETCH(QList<ImportLoss>, losses);

        const ImportResult result = importBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        compareEntries(result.entries, entries);
        QCOMPARE(describe(result.losses), describe(losses));
        // QTEST compares the value with the row's column by name, with no separate QFETCH.
        QTEST(result.emptyRows, "emptyRows");
    }

    // A file that cannot be read as a whole gives no entries and says where
    // reading stopped; a hostile one is refused without being expanded.
    void refusesMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // `line` and `column` are 1-based positions of the fault. 0 and 0 mean the input was
        // refused as a whole, with no position.
        QTest::addColumn<FailureCode>("code");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        QTest::newRow("CSV: closing quote missing")
            << QByteArray("a,b\nc,\"open\nstill open\n") << FailureCode::DamagedFile << 2 << 3;
        // The quoted field ends at column 3, and the 'y' after it at column 4 is the fault.
        QTest::newRow("CSV: text after a closing quote")
            << QByteArray("a,b\n\"x\"y,z\n") << FailureCode::DamagedFile << 2 << 4;
        QTest::newRow("KVTML: not well-formed")
            << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n")
            << FailureCode::DamagedFile << 4 << 3;
        QTest::newRow("XML that is no KVTML")
            << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>")
            << FailureCode::DamagedFile << 2 << 1;
        // Faults pugixml lets through, each found at its place; columns
        // count characters, not bytes.
        const QByteArray entry = "<entries><entry id=\"0\"><translation id=\"0\"><text>";
        const QByteArray end = "</text></translation></entry></entries></kvtml>";
        QTest::newRow("KVTML: not UTF-8 on the second line")
            << "<kvtml>\r\n<!-- \xc3\xa9 -->" + entry + "caf\xe9" + end << FailureCode::DamagedFile
            << 2 << 63;
        QTest::newRow("KVTML: a control character")
            << "<kvtml>\n\n" + entry + "\x01" + end << FailureCode::DamagedFile << 3 << 50;
        QTest::newRow("KVTML: an undeclared entity")
            << "<kvtml>\n" + entry + "a &nbsp;" + end << FailureCode::DamagedFile << 2 << 52;
        QTest::newRow("KVTML: a reference to a character XML does not allow")
            << "<kvtml>" + entry + "&#0;" + end << FailureCode::DamagedFile << 1 << 57;
        QTest::newRow("KVTML: an undeclared entity in an attribute")
            << QByteArray("<kvtml>\n<x a=\"&bogus;\"/></kvtml>") << FailureCode::DamagedFile << 2
            << 7;
        QTest::newRow("KVTML: text after the root")
            << QByteArray("<kvtml/>\ntrailing") << FailureCode::DamagedFile << 2 << 1;
        // The first root ends at column 8, and the blank is column 9, so the second root starts at
        // column 10.
        QTest::newRow("KVTML: a second root")
            << QByteArray("<kvtml/> <kvtml/>") << FailureCode::DamagedFile << 1 << 10;
        // The declared encoding's name starts at column 31. The 30 characters before it are `<?xml
        // version="1.0" encoding="`.
        QTest::newRow("KVTML: an encoding no one knows")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-nothing\"?><kvtml/>")
            << FailureCode::DamagedFile << 1 << 31;
        QTest::newRow("KVTML: UTF-16 with a lone surrogate on line 3")
            << QByteArray(
                   "\xFF\xFE<\0k\0v\0t\0m\0l\0>\0\n\0\n\0a\0\x00\xD8<\0/\0k\0v\0t\0m\0l\0>\0", 40)
            << FailureCode::DamagedFile << 3 << 2;
        // Entity "a" is "ha", and each later entity is ten references to the one before it.
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"ha\">\n";
        // The loop builds entities b to j. "&j;" would expand to 10^9 copies of "ha", which is 2 ×
        // 10^9 characters.
        for (int i = 1; i < 10; ++i)
            laughs += QStringLiteral("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">\n")
                          .arg(QChar('a' + i))
                          .arg(QChar('a' + i - 1))
                          .toLatin1();
        laughs += "]>\n<kvtml><e><o>&j;</o></e></kvtml>\n";
        QTest::newRow("KVTML: entity expansion") << laughs << FailureCode::DamagedFile << 3 << 1;
        // The first element too deep is the 255th container (the 257th level).
        QTest::newRow("KVTML: nesting deeper than the limit")
            << QByteArray("<kvtml version=\"2.0\"><lessons>") +
                   QByteArray("<container>").repeated(300) +
                   QByteArray("</container>").repeated(300) + "</lessons></kvtml>"
            << FailureCode::DamagedFile << 1 << 31 + 11 * (maxKvtmlDepth - 2);
        // 32 MB that pugixml would make 1 GB of nodes: refused before parsing.
        QTest::newRow("KVTML: more elements than any list needs")
            << "<kvtml>" + QByteArray("<a/>").repeated(8'000'000) + "</kvtml>"
            << FailureCode::DamagedFile << 0 << 0;
        // 46.5 MB of attributes whose tree alone would stay under the
        // budget, but not with the document it points into.
        QTest::newRow("KVTML: attributes that with the document pass the memory budget")
            << "<kvtml><entries" + QByteArray(" a=\"\"").repeated(9'300'000) + "/></kvtml>"
            << FailureCode::DamagedFile << 0 << 0;
        // There are 2 × maxWords + 3 entries, and every one is empty. The limit counts the entries
        // listed, not only those that hold words.
        QByteArray emptyEntries = "<kvtml version=\"2.0\"><entries>";
        for (int i = 0; i < 2 * maxWords + 3; ++i)
            emptyEntries += "<entry id=\"" + QByteArray::number(i) + "\"/>";
        QTest::newRow("KVTML: more entries than twice a list, empty ones too")
            << emptyEntries + "</entries></kvtml>" << FailureCode::TooManyWords << 0 << 0;
        // The length 8 keeps the NUL bytes. Input that is neither text nor XML gives a damaged
        // file with no position.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0\x14\0", 8) << FailureCode::DamagedFile
                                << 0 << 0;
        // The file is recognized as the program's word file and rejected by its rules, so it has
        // no line or column.
        QTest::newRow("damaged word file: as Load reads it")
            << QByteArray("3,\"casa\",\"house\",\"\",\"\",\"\",\"\",\"\"\r\n\r\n")
            << FailureCode::DamagedFile << 0 << 0;
    }
    void refusesMalformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FailureCode, code);
        QFETCH(int, line);
        QFETCH(int, column);

        const ImportResult result = importBytes(bytes);
        QCOMPARE(result.code, code);
        // A refused file gives no partial entries and no losses, whatever was read before the
        // fault.
        QVERIFY(result.entries.isEmpty());
        QVERIFY(result.losses.isEmpty());
        QCOMPARE(result.line, line);
        QCOMPARE(result.column, column);
        // A reason is required only when a position is given. Refusals of the whole input (0, 0)
        // may leave it empty.
        if (line > 0)
            QVERIFY(!result.reason.isEmpty());
    }

    // A number a file gives sizes nothing beyond what the file holds: a
    // column far past the rows is read in little memory.
    void readsHostileHeadersInLittleMemory_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");

        // The column number 2,000,000,000 must not size any table by itself. The file's only row
        // still gives its two fields.
        QTest::newRow("#tags column far past the rows")
            << QByteArray("#separator:tab\n#tags column:2000000000\none\ttwo\n")
            << QList<WordEntry>{wordEntry(5, "one", "two")};
        // 2147483647 is the largest 32-bit int, so adding one to a column number like this would
        // overflow.
        QTest::newRow("#guid column: the largest number")
            << QByteArray("#separator:tab\n#guid column:2147483647\none\ttwo\n")
            << QList<WordEntry>{wordEntry(5, "one", "two")};
        // The two far columns cost nothing, while "#tags column:2" drops the middle field "t" of
        // "a,t,b", leaving the foreign word "a" and translation "b".
        QTest::newRow("#notetype and #deck columns far out, a near one kept")
            << QByteArray("#separator:comma\n#notetype column:300000000\n"
                          "#deck column:1999999999\n#tags column:2\na,t,b\n")
            << QList<WordEntry>{wordEntry(5, "a", "b")};
        // A far #deck column given after #columns names must not undo those names or reserve
        // memory either.
        QTest::newRow("after #columns: names")
            << QByteArray("#separator:tab\n#columns:Front\tBack\n#deck column:2000000000\nx\ty\n")
            << QList<WordEntry>{wordEntry(5, "x", "y")};
        // The far #tags column comes before a first row of names. That row is still read as names
        // and not as an entry.
        QTest::newRow("after a first row of names")
            << QByteArray("#separator:;\n#tags column:2000000001\nFront;Back\nx;y\n")
            << QList<WordEntry>{wordEntry(5, "x", "y")};
        // Rows of millions of fields are read as far as a list can use them.
        QTest::newRow("a word and eight million commas")
            << "a,b\nx" + QByteArray(8'000'000, ',') + '\n'
            << QList<WordEntry>{wordEntry(5, "a", "b"), wordEntry(5, "x")};
        // The text fields are filled in turn up to translation 5. The phrases are left empty
        // because no names row points a column at them.
        WordEntry xs = wordEntry(5, "x", "x", "", "x");
        xs.translation3 = xs.translation4 = xs.translation5 = QStringLiteral("x");
        // The row has four million fields of "x" and no final line end. Only the six word fields
        // are kept, and the rest are dropped without holding the row in memory.
        QTest::newRow("a row of four million words")
            << "a,b\n" + QByteArray("x,").repeated(4'000'000)
            << QList<WordEntry>{wordEntry(5, "a", "b"), xs};
        // Four million "Front" names must not take memory in proportion to their count. The single
        // "a" becomes the foreign word.
        QTest::newRow("four million column names")
            << "#separator:tab\n#columns:" + QByteArray("Front\t").repeated(4'000'000) + "\na\n"
            << QList<WordEntry>{wordEntry(5, "a")};
    }
    void readsHostileHeadersInLittleMemory()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        // Runs in a child process, so an import that goes over its memory allowance fails this
        // case instead of exhausting the test process.
        QVERIFY(importsInLittleMemory(bytes, entries));
    }

    void refusesMoreEntriesThanAWordFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray csv;
        QByteArray kvtml = "<kvtml version=\"2.0\"><entries>";
        // The loop runs maxWords + 1 times (from 0 to maxWords inclusive), so each input holds
        // exactly one entry more than a word file keeps.
        for (int i = 0; i <= maxWords; ++i) {
            csv += "w\n";
            kvtml += "<entry id=\"" + QByteArray::number(i) +
                     "\"><translation id=\"0\"><text>w</text></translation></entry>";
        }
        kvtml += "</entries></kvtml>";
        QTest::newRow("CSV") << csv;
        QTest::newRow("KVTML") << kvtml;
    }
    void refusesMoreEntriesThanAWordFileHolds()
    {
        QFETCH(QByteArray, bytes);
        const ImportResult result = importBytes(bytes);
        // Going over by one entry is refused as a whole. No entries are returned, just as for a
        // damaged file.
        QCOMPARE(result.code, FailureCode::TooManyWords);
        QVERIFY(result.entries.isEmpty());
        // One entry fewer is taken whole.
        const qsizetype lastRow =
            bytes.startsWith('<') ? bytes.lastIndexOf("<entry ") : bytes.size() - 2;
        QByteArray fewer = bytes.first(lastRow);
        if (bytes.startsWith('<'))
            fewer += "</entries></kvtml>";
        // With one entry fewer, exactly maxWords entries are accepted, so the limit sits right at
        // maxWords.
        QCOMPARE(importBytes(fewer).entries.size(), maxWords);
    }

    // A file of far more rows than a list keeps is refused when they have
    // been read, whatever the rows hold: rows that only lose their
    // characters (a double quote each) are not read on by the million.
    void refusesFarMoreRowsThanAListKeeps()
    {
        // The row `""""` is one double quote, which is unstorable, so each row like this is a loss
        // and not an empty row.
        const QByteArray row("\"\"\"\"\n");
        // There are 2 × maxWords + 2 such rows, which is more than the threshold of 2 × maxWords +
        // 1 non-empty rows. The message's 65535 is 2 × 32767 + 1.
        const ImportResult many = importBytes(row.repeated(2 * maxWords + 2));
        QCOMPARE(many.code, FailureCode::TooManyWords);
        QCOMPARE(many.reason, QStringLiteral("it holds more than 65535 rows that are not empty, "
                                             "and a list keeps at most 32767 words"));
        // One word plus 2 × maxWords quote rows makes 2 × maxWords + 1 non-empty rows. That is
        // accepted, with one entry and one loss for every quote row.
        const ImportResult fewer = importBytes("a\n" + row.repeated(2 * maxWords));
        QVERIFY(fewer.ok());
        QCOMPARE(fewer.entries.size(), 1);
        QCOMPARE(fewer.losses.size(), 2 * maxWords);

        // A lesson lists the same id 4 × maxWords + 1 times, and each listing counts. The
        // message's 131068 is 4 × 32767.
        const ImportResult lessons =
            importBytes("<kvtml><lessons><container>" +
                        QByteArray("<entry id=\"1\"/>").repeated(4 * maxWords + 1) +
                        "</container></lessons></kvtml>");
        QCOMPARE(lessons.code, FailureCode::TooManyWords);
        QCOMPARE(lessons.reason, QStringLiteral("its lessons list more than 131068 entries, and a "
                                                "list keeps at most 32767 words"));
    }

    // The program's own word file is read as Load reads it, priorities and
    // all, whatever the file is called.
    void readsTheWordFile()
    {
        // Priorities 0 and 7 lie outside 1 to 5, and the second entry has only empty texts. Both
        // come back as written, because the word file is read by its own rules.
        const QList<WordEntry> entries{wordEntry(0, "a", "b", "line 1\r\nline 2, more"),
                                       wordEntry(7, "", "", "")};
        QByteArray bytes;
        // `allEntries` is passed so that the encoder writes both entries.
        QVERIFY(encodeWordFile(entries, allEntries, bytes).ok());
        const ImportResult result = importBytes(bytes);
        QVERIFY(result.ok());
        // The bytes carry no file name, so the word file is recognized from its contents alone.
        QCOMPARE(result.format, ImportFormat::WordFile);
        compareEntries(result.entries, entries);
        QVERIFY(result.losses.isEmpty());
    }

    void refusesWhatIsNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fifo = dir.filePath("fifo");
        // A FIFO is made to check that a path which is not a regular file is refused with
        // NotAFile.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(importFile(fifo).code, FailureCode::NotAFile);
        // /dev/zero is a character device that never ends, so it is refused as not a file.
        QCOMPARE(importFile("/dev/zero").code, FailureCode::NotAFile);
        // A directory exists but cannot be read as a list, so it gives CannotOpen instead of
        // NotAFile.
        QCOMPARE(importFile(dir.path()).code, FailureCode::CannotOpen);
        const QString huge = dir.filePath("huge.csv");
        QVERIFY(writeBytes(huge, "a,b\n"));
        // truncate grows the file to maxWordFileBytes + 1 bytes, filling the new space with zeros.
        // The size check alone must refuse it, so FileTooLarge is expected.
        QCOMPARE(::truncate(QFile::encodeName(huge).constData(), maxWordFileBytes + 1), 0);
        QCOMPARE(importFile(huge).code, FailureCode::FileTooLarge);
        QCOMPARE(importFile(dir.filePath("missing.kvtml")).code, FailureCode::PathNotFound);
    }

    // What the program writes, it reads back to the same entries.
    void roundTrips_data()
    {
        QTest::addColumn<QList<WordEntry>>("entries");

        // The second argument is translation 1, the third the phrases, and the fourth translation
        // 2. Translations 3 to 5 are set one by one.
        WordEntry full = wordEntry(2, "a", "b", "line 1\r\nline 2", "c");
        full.translation3 = "d";
        full.translation4 = "e";
        full.translation5 = "f";
        QTest::newRow("every field") << QList<WordEntry>{full};
        QTest::newRow("every priority")
            << QList<WordEntry>{wordEntry(1, "one"), wordEntry(2, "two"), wordEntry(3, "three"),
                                wordEntry(4, "four"), wordEntry(5, "five")};
        // The markup, the separators and every kind of line end must survive both the KVTML
        // escaping and the CSV quoting. Only the phrases keep their line ends.
        QTest::newRow("markup characters, separators, line ends inside the phrases")
            << QList<WordEntry>{wordEntry(5, "<b>&amp;</b>", "a b", "a,b;c\td"),
                                wordEntry(4, u("€ Œ é ß"), "", "lone CR\rlone LF\nCR LF\r\nend")};
        // An entry with only translation 4 set must come back with translations 1 to 3 empty, not
        // moved up to fill the gap.
        QTest::newRow("a gap among the translations") << QList<WordEntry>{[] {
            WordEntry e = wordEntry(3, "gap");
            e.translation4 = "fourth";
            return e;
        }()};
        QTest::newRow("an entry of empty texts")
            << QList<WordEntry>{wordEntry(3, ""), wordEntry(5, "word")};
        // At a text's start, in KVTML and right after CSV's byte order mark:
        // a zero-width no-break space there is no second mark.
        QTest::newRow("a zero-width no-break space starting a text") << QList<WordEntry>{wordEntry(
            5, QChar(0xFEFF) + QStringLiteral("word"), QStringLiteral("a&") + QChar(0xFEFF) + "b")};
        QTest::newRow("empty list") << QList<WordEntry>{};
    }
    void roundTrips()
    {
        QFETCH(QList<WordEntry>, entries);

        // The same entries are encoded twice, as KVTML under the title "Title" and as CSV. Each
        // encoding is imported back and must give the original entries with no losses.
        const KvtmlEncoding kvtml = encodeKvtml(entries, "Title");
        QVERIFY(kvtml.ok());
        const ImportResult fromKvtml = importBytes(kvtml.bytes);
        QVERIFY2(fromKvtml.ok(), qPrintable(fromKvtml.reason));
        QCOMPARE(fromKvtml.format, ImportFormat::Kvtml);
        compareEntries(fromKvtml.entries, entries);
        QVERIFY(fromKvtml.losses.isEmpty());

        const ImportResult fromCsv = importBytes(encodeCsv(entries));
        QVERIFY2(fromCsv.ok(), qPrintable(fromCsv.reason));
        QCOMPARE(fromCsv.format, ImportFormat::Csv);
        compareEntries(fromCsv.entries, entries);
        QVERIFY(fromCsv.losses.isEmpty());
    }

    // The answer box takes one line and judges blanks: an imported foreign
    // word or translation has no line break and no white space at its ends,
    // whatever the format; the phrases keep their lines.
    void fitsImportedTexts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");

        // The fields are trimmed. In the second row, the first field is empty and the third column
        // becomes translation 2, so the result is "", "say", "", "hi".
        QTest::newRow("tab-separated blanks around the fields")
            << QByteArray(" perro \t  dog\t\n\tsay \t hi \n")
            << QList<WordEntry>{wordEntry(5, "perro", "dog"), wordEntry(5, "", "say", "", "hi")};
        // With the "Notes" header, the third column is the phrases. A translation of "\r\n b
        // \r\n\r\n\n c\n" drops its empty lines and joins the trimmed lines with "; ", giving "b;
        // c". The phrases are only trimmed at their ends and keep their inner CR LF. A field of
        // only a line break becomes empty.
        QTest::newRow("CSV quoted fields over several lines")
            << QByteArray("Word,Translation,Notes\n"
                          "\"a\",\"\r\n b \r\n\r\n\n c\n\",\" x\r\n\r\ny \"\n"
                          "\"line\rbreaks\",\"\r\n\",\"\"\n")
            << QList<WordEntry>{wordEntry(5, "a", "b; c", "x\r\n\r\ny"),
                                wordEntry(5, "line; breaks")};
        // `&nbsp;` becomes a blank, and `<br>` or the end of a block becomes a line break. The
        // breaks are then joined with "; " and the trailing empty ones are dropped. The third
        // column becomes translation 2, "a; b".
        QTest::newRow("flash-card HTML: <br> and the ends of blocks")
            << QByteArray("#separator:tab\n#html:true\n"
                          "<div>chien</div>\tdog&nbsp;(animal)<br>pet<br><br>\t<p>a</p><p>b</p>\n")
            << QList<WordEntry>{wordEntry(5, "chien", "dog (animal); pet", "", "a; b")};
        // KVTML texts are fitted like any other import: the break inside " el\nperro " becomes ";
        // ", and the ends are trimmed.
        QTest::newRow("KVTML texts")
            << QByteArray("<kvtml version=\"2.0\"><entries><entry id=\"0\">"
                          "<translation id=\"0\"><text> el\nperro </text></translation>"
                          "<translation id=\"1\"><text>\n\tthe dog\r\n</text></translation>"
                          "</entry></entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "el; perro", "the dog")};
        // U+2028, U+2029 and NEL (U+0085) count as line breaks too. A run of two U+2029 still
        // gives a single "; ".
        QTest::newRow("Unicode line and paragraph separators")
            << u("a\u2028b\u2029\u2029c,d\u0085e\n").toUtf8()
            << QList<WordEntry>{wordEntry(5, "a; b; c", "d; e")};
        // The program's own CSV export, with blanks and breaks in every field, is fitted in the
        // same way on import.
        QTest::newRow("what the program writes with blanks and breaks")
            << encodeCsv({wordEntry(5, " padded ", "two\r\nlines", "\r\n phrases \r\n")})
            << QList<WordEntry>{wordEntry(5, "padded", "two; lines", "phrases")};
    }
    void fitsImportedTexts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        importsExactly(bytes, entries);
    }

    void writesKvtmlThatItsProgramsRead()
    {
        const KvtmlEncoding kvtml = encodeKvtml(
            {wordEntry(4, "casa", "house", "la casa\r\nmi casa"), wordEntry(5, "perro", "dog")},
            "Spanish");
        QVERIFY(kvtml.ok());
        const QByteArray& xml = kvtml.bytes;
        // The file starts with the UTF-8 XML declaration and marks KVTML version 2.0.
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(xml.contains("<kvtml version=\"2.0\">"));
        // Two identifiers for a list of one translation; every entry in the
        // lesson, which the other programs show.
        QCOMPARE(xml.count("<identifier id="), 2);
        // The lesson lists entry 1, the second entry, since ids count from 0.
        QCOMPARE(xml.count("<entry id=\"1\"/>"), 1);
        // Priority 4 is written as grade 2, the inverse of the mapping checked in
        // mapsGradesAndPriorities.
        QVERIFY(xml.contains("<currentgrade>2</currentgrade>"));
        QCOMPARE(xml.count("<grade"), 1); // priority 5: never practised
    }

    void refusesKvtmlOfControlCharacters()
    {
        // The control character is in the second entry's translation 1, after a valid first entry.
        const KvtmlEncoding kvtml =
            encodeKvtml({wordEntry(5, "a"), wordEntry(5, "b", QString("x") + QChar(0x01))}, "T");
        QVERIFY(!kvtml.ok());
        // `entryPosition` counts from 1 and `field` counts from 0, with 0 being the foreign word.
        // So the fault is reported as entry 2, field 1, along with the character itself.
        QCOMPARE(kvtml.entryPosition, 2);
        QCOMPARE(kvtml.field, 1);
        QCOMPARE(kvtml.character, QString(QChar(0x01)));
    }

    void writesCsvAsSpreadsheetsRead()
    {
        const QByteArray csv = encodeCsv({wordEntry(3, "a \"b\"", "c,d", "e\r\nf")});
        // The bytes start with the UTF-8 mark, followed by eight column names and CR LF row ends.
        // A field holding a quote, a comma or a line end is quoted, and its quotes are doubled.
        // The priority is the last column.
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                                 "Foreign word,Translation 1,Translation 2,Translation 3,"
                                 "Translation 4,Translation 5,Phrases,Priority\r\n"
                                 "\"a \"\"b\"\"\",\"c,d\",,,,,\"e\r\nf\",3\r\n"));
    }

    void mapsGradesAndPriorities_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("priority");
        // Grades 0 and 1 both give priority 5. Grades 2 to 5 give priorities 4 to 1, and any
        // higher grade, such as 7, also gives priority 1.
        QTest::newRow("never practised") << 0 << 5;
        QTest::newRow("grade 1") << 1 << 5;
        QTest::newRow("grade 2") << 2 << 4;
        QTest::newRow("grade 3") << 3 << 3;
        QTest::newRow("grade 4") << 4 << 2;
        QTest::newRow("grade 5") << 5 << 1;
        QTest::newRow("grade 7, the highest") << 7 << 1;
    }
    void mapsGradesAndPriorities()
    {
        QFETCH(int, grade);
        QFETCH(int, priority);
        QCOMPARE(int(priorityOfGrade(grade)), priority);
        // The mapping back is checked only where it is one to one. Grade 1 shares priority 5 with
        // grade 0, so priority 5 maps back to grade 0, and grades above 5 all collapse onto
        // priority 1.
        if (grade != 1 && grade <= 5)
            QCOMPARE(gradeOfPriority(priority), grade);
    }

    void readsEncodingsAndSeparators_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");

        // The byte 0xE9 is not valid UTF-8 here, so the text is read as Windows-1252. The
        // semicolon is found to be the separator.
        QTest::newRow("Windows-1252 text of a spreadsheet")
            << QByteArray("caf\xe9;coffee\r\n")
            << QList<WordEntry>{wordEntry(5, u("café"), "coffee")};
        // The length 10 keeps the NUL bytes of this two-byte little-endian text, and the tab
        // separates the two fields.
        QTest::newRow("UTF-16 with its byte order mark")
            << QByteArray("\xFF\xFE"
                          "a\0\t\0b\0\n\0",
                          10)
            << QList<WordEntry>{wordEntry(5, "a", "b")};
        // The same list in UTF-16, with and without its mark, either order.
        const QString list = u("Front,Back\ncaf\u00e9,coffee\nperro,dog\n");
        const QList<WordEntry> words{wordEntry(5, u("café"), "coffee"),
                                     wordEntry(5, "perro", "dog")};
        // Encodes the list with no mark, so the byte order must be detected from the text itself.
        const auto utf16 = [&list](QStringConverter::Encoding encoding) {
            return QByteArray(QStringEncoder(encoding)(list));
        };
        QTest::newRow("UTF-16 LE without a byte order mark")
            << utf16(QStringConverter::Utf16LE) << words;
        QTest::newRow("UTF-16 BE without a byte order mark")
            << utf16(QStringConverter::Utf16BE) << words;
        // A big-endian mark is placed in front of big-endian text that has no mark of its own.
        QTest::newRow("UTF-16 BE with its byte order mark")
            << "\xFE\xFF" + utf16(QStringConverter::Utf16BE) << words;
        // Only the first UTF-8 mark is the byte order mark. The second one is U+FEFF and stays at
        // the start of the foreign word.
        QTest::newRow("UTF-8 whose first text starts with U+FEFF after the mark")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFword,meaning\n")
            << QList<WordEntry>{wordEntry(5, QChar(0xFEFF) + QStringLiteral("word"), "meaning")};
        // The length 14 keeps the NUL bytes. The first FF FE is the mark, and the second decodes
        // to U+FEFF, which starts "wo".
        QTest::newRow("UTF-16 whose first text starts with U+FEFF after the mark")
            << QByteArray("\xFF\xFE\xFF\xFE"
                          "w\0o\0,\0m\0\n\0",
                          14)
            << QList<WordEntry>{wordEntry(5, QChar(0xFEFF) + QStringLiteral("wo"), "m")};
        // A row holding both tabs and commas is split at the tabs, so the commas stay inside the
        // texts.
        QTest::newRow("tabs win over commas")
            << QByteArray("a, b\tc, d\n") << QList<WordEntry>{wordEntry(5, "a, b", "c, d")};
        // The quoted field holds two semicolons but is one field. The comma outside the quotes is
        // the separator.
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"a;b;c\",d\n") << QList<WordEntry>{wordEntry(5, "a;b;c", "d")};
        // A leading number followed by quoted texts looks like the word file, but it is read as
        // CSV. "1" becomes the foreign word and the third column becomes translation 2.
        QTest::newRow("a number and quoted texts: CSV, not a word file")
            << QByteArray("1,\"apple\",\"Apfel\"\r\n2,\"pear\",\"Birne\"\r\n")
            << QList<WordEntry>{wordEntry(5, "1", "apple", "", "Apfel"),
                                wordEntry(5, "2", "pear", "", "Birne")};
        // A CR with no LF after it ends a row, and the last row needs no line end at all.
        QTest::newRow("a lone CR ends a row")
            << QByteArray("a,b\rc,d")
            << QList<WordEntry>{wordEntry(5, "a", "b"), wordEntry(5, "c", "d")};
        // The #columns names send "Notes" to the phrases and drop "Tags".
        QTest::newRow("#columns: names the columns")
            << QByteArray("#separator:semicolon\n#columns:Front;Back;Notes;Tags\nx;y;z;t1 t2\n")
            << QList<WordEntry>{wordEntry(5, "x", "y", "z")};
        // A names row with a Priority column sets each entry's priority. An empty priority gives
        // the default of 5.
        QTest::newRow("a first row of names with a priority column")
            << QByteArray("Priority,Word,Meaning\n2,a,b\n,c,d\n")
            << QList<WordEntry>{wordEntry(2, "a", "b"), wordEntry(5, "c", "d")};
    }
    void readsEncodingsAndSeparators()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        importsExactly(bytes, entries);
    }

    // XML as XML is read: references, CDATA and comments in a text, line
    // ends, quotes, and the lines losses name.
    void readsKvtmlAsXmlIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");
        QTest::addColumn<QList<ImportLoss>>("losses");
        const QByteArray entry = "<entries><entry id=\"0\"><translation id=\"0\"><text>";
        const QByteArray end = "</text></translation></entry></entries></kvtml>";

        // References are decoded and the comment is dropped, while the CDATA section stays as
        // written, including its "<c>" and "&amp;". The result is `a&bé€<'<c>&amp;d`.
        QTest::newRow("references, CDATA and a comment in a text")
            << "<kvtml version=\"2.0\">" + entry +
                   "a&amp;b&#233;&#x20AC;&lt;&apos;<![CDATA[<c>&amp;]]><!-- x -->d" + end
            << QList<WordEntry>{wordEntry(5, u("a&bé€<'<c>&amp;d"))} << QList<ImportLoss>{};
        // In the comment text, CR LF becomes LF, so "one\r\ntwo" gives "one\ntwo". `&#13;` is a
        // real CR, and the lone CR after it becomes LF, so "two&#13;\rthree" gives "two\r\nthree".
        QTest::newRow("CR LF and a lone CR read as LF, an escaped CR kept")
            << QByteArray("<kvtml>\r\n<entries><entry id=\"0\"><translation id=\"0\"><text>w</text>"
                          "<comment>one\r\ntwo&#13;\rthree</comment></translation></entry>"
                          "</entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "w", "", "one\ntwo\r\nthree")} << QList<ImportLoss>{};
        // The empty translation 1 leaves that field empty and is not a loss.
        QTest::newRow("single quotes, blanks around =, a standalone declaration")
            << QByteArray(
                   "<?xml version='1.0' encoding='utf-8' standalone='yes'?>\n<kvtml><entries>"
                   "<entry id = '7'><translation id='0'><text>w</text></translation>"
                   "<translation id='1'><text/></translation></entry></entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "w")} << QList<ImportLoss>{};
        // The prefixed `x:entries` is not KVTML's entries element, so the file gives no entries,
        // and this is still a success.
        QTest::newRow("an element of another namespace is none of KVTML's")
            << QByteArray("<kvtml><x:entries><entry id=\"0\"><translation id=\"0\"><text>w</text>"
                          "</translation></entry></x:entries></kvtml>")
            << QList<WordEntry>{} << QList<ImportLoss>{};
        // Inside a document, U+FEFF is a character (a zero-width no-break
        // space) like any other, and stays: only the file's first bytes can
        // be a byte order mark.
        QTest::newRow("U+FEFF starting a text")
            << "<kvtml>" + entry + "\xEF\xBB\xBFword" + end
            << QList<WordEntry>{wordEntry(5, QChar(0xFEFF) + QStringLiteral("word"))}
            << QList<ImportLoss>{};
        // U+FEFF is kept even after a comment, where it starts a new run of text inside the same
        // element.
        QTest::newRow("U+FEFF starting the text after a comment")
            << "<kvtml>" + entry +
                   "a<!-- c -->\xEF\xBB\xBF"
                   "b" +
                   end
            << QList<WordEntry>{wordEntry(5, QStringLiteral("a") + QChar(0xFEFF) + "b")}
            << QList<ImportLoss>{};
        // An element name that a line break ends, and CR LF, lone CR and LF
        // line ends: every loss names the line its entry starts on.
        QTest::newRow("losses on lines far down")
            << QByteArray(
                   "<kvtml>\n<entries>\r\n<entry\nid=\"0\"><translation id=\"0\"><text>a \"b\""
                   "</text></translation></entry>\r<entry\r\nid=\"1\">\n\n"
                   "<translation id=\"0\"><text>c \"d\"</text></translation></entry>\n"
                   "<entry id=\"2\"/></entries></kvtml>")
            << QList<WordEntry>{wordEntry(5, "a b"), wordEntry(5, "c d")}
            << QList<ImportLoss>{{Kind::Unstorable, 1, 3}, {Kind::Unstorable, 2, 5}};
    }
    void readsKvtmlAsXmlIsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        QFETCH(QList<ImportLoss>, losses);
        const ImportResult result = importBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(result.format, ImportFormat::Kvtml);
        compareEntries(result.entries, entries);
        QCOMPARE(describe(result.losses), describe(losses));
    }

    // KVTML in any encoding its byte order mark, its first character or its
    // declaration tells is recognised as KVTML and read to the same words.
    void readsKvtmlInEveryEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("translation");
        // Builds the same one-entry document and declares `encoding` in it. The foreign word is
        // always "café", and only the translation changes.
        const auto document = [](const char* encoding, const QString& translation) {
            return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                  "<kvtml version=\"2.0\"><entries><entry id=\"0\">"
                                  "<translation id=\"0\"><text>%2</text></translation>"
                                  "<translation id=\"1\"><text>%3</text></translation>"
                                  "</entry></entries></kvtml>\n")
                .arg(QLatin1String(encoding), u("café"), translation);
        };
        // `mark` decides whether the Qt encoder writes a byte order mark in front of the encoded
        // document.
        const auto encoded = [&](QStringConverter::Encoding to, const char* name, bool mark,
                                 const QString& translation = u("naïve")) {
            QStringEncoder encoder(to, mark ? QStringConverter::Flag::WriteBom
                                            : QStringConverter::Flag::Default);
            return QByteArray(encoder(document(name, translation)));
        };
        const QString euro = u("€uro");
        QTest::newRow("UTF-8") << encoded(QStringConverter::Utf8, "UTF-8", false) << u("naïve");
        QTest::newRow("UTF-8 with a byte order mark")
            << encoded(QStringConverter::Utf8, "UTF-8", true) << u("naïve");
        QTest::newRow("UTF-16LE with a byte order mark")
            << encoded(QStringConverter::Utf16LE, "UTF-16", true) << u("naïve");
        QTest::newRow("UTF-16BE with a byte order mark")
            << encoded(QStringConverter::Utf16BE, "UTF-16", true) << u("naïve");
        QTest::newRow("UTF-16LE without a mark")
            << encoded(QStringConverter::Utf16LE, "UTF-16", false) << u("naïve");
        QTest::newRow("UTF-16BE without a mark")
            << encoded(QStringConverter::Utf16BE, "UTF-16", false) << u("naïve");
        QTest::newRow("UTF-32LE with a byte order mark")
            << encoded(QStringConverter::Utf32LE, "UTF-32", true) << u("naïve");
        QTest::newRow("UTF-32BE with a byte order mark")
            << encoded(QStringConverter::Utf32BE, "UTF-32", true) << u("naïve");
        QTest::newRow("ISO-8859-1 declared")
            << encoded(QStringConverter::Latin1, "ISO-8859-1", false) << u("naïve");
        // "€" is not a Latin-1 character, so the Windows-1252 row is encoded with the program's
        // own code-page encoder. QVERIFY in a `_data` slot stops the data if that encoding fails.
        QByteArray windows;
        QVERIFY(CodePage::encode(document("windows-1252", euro), windows));
        QTest::newRow("Windows-1252 declared") << windows << euro;
    }
    void readsKvtmlInEveryEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, translation);
        const ImportResult result = importBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(result.format, ImportFormat::Kvtml);
        compareEntries(result.entries, {wordEntry(5, u("café"), translation)});
        QVERIFY(result.losses.isEmpty());
    }

    // Each language keeps a field of its own: a translation whose
    // identifier the file does not declare never takes another's field.
    void keepsKvtmlLanguagesApart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<WordEntry>>("entries");
        const auto translation = [](const char* id, const char* text) {
            return "<translation id=\"" + QByteArray(id) + "\"><text>" + text +
                   "</text></translation>";
        };
        const QByteArray declared = "<identifiers><identifier id=\"0\"/><identifier id=\"1\"/>"
                                    "</identifiers>";
        // Ids 0 and 1 are declared, so 7 takes the next field, translation 2, in both entries. The
        // second entry has only id 7, and its text still goes to translation 2.
        QTest::newRow("an undeclared language after the declared ones")
            << "<kvtml>" + declared + "<entries><entry id=\"0\">" + translation("0", "a") +
                   translation("7", "x") + translation("1", "b") + "</entry><entry id=\"1\">" +
                   translation("7", "y") + "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a", "b", "", "x"), wordEntry(5, "", "", "", "y")};
        // Without declarations, the numbered ids 0 and 1 keep their own fields, and 5000 comes
        // after them as translation 2, even though it appears first.
        QTest::newRow("no declarations: a large number after the numbered ones")
            << "<kvtml><entries><entry id=\"0\">" + translation("5000", "x") +
                   translation("0", "a") + translation("1", "b") + "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a", "b", "", "x")};
        // A non-numeric id is placed after the numbered ones. With only id 0 present, it becomes
        // translation 1.
        QTest::newRow("no declarations: a name after the numbered ones")
            << "<kvtml><entries><entry id=\"0\">" + translation("fr", "x") + translation("0", "a") +
                   "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a", "x")};
        // The identifiers come after the entries, but their declared order still decides: "en" is
        // the foreign word and "de" is translation 1.
        QTest::newRow("identifiers declared after the entries")
            << "<kvtml><entries><entry id=\"0\">" + translation("de", "b") +
                   translation("en", "a") +
                   "</entry></entries><identifiers><identifier id=\"en\"/>"
                   "<identifier id=\"de\"/></identifiers></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a", "b")};
        // Texts for the same language are joined with "; ". The empty text and the repeated "dog"
        // are skipped.
        QTest::newRow("one language twice in an entry: both texts kept")
            << "<kvtml>" + declared + "<entries><entry id=\"0\">" + translation("0", "a") +
                   translation("1", "dog") + translation("1", "") + translation("1", "hound") +
                   translation("1", "dog") + "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a", "dog; hound")};
        // Each text joins in its turn unless it is one of the pieces between
        // the "; " joined before; a text holding "; " is no such piece.
        QTest::newRow("one language many times: pieces of earlier texts are dropped")
            << "<kvtml>" + declared + "<entries><entry id=\"0\">" + translation("0", "a; b") +
                   translation("1", "dog") + translation("0", "b") + translation("0", "c") +
                   translation("1", "dog") + translation("0", "a; b") + translation("0", "a") +
                   translation("0", "c; d") + translation("0", "d") + "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a; b; c; a; b; c; d", "dog")};
        // Trace: "a;" then "a" gives "a;; a". Splitting at the first "; ", which starts at the
        // second ';', gives the pieces "a;" and "a". " b" joins. "a;" is a piece and is dropped.
        // "b" differs from " b", so it joins, and ";" joins as well.
        QTest::newRow("one language many times: a piece ends where \"; \" starts")
            << "<kvtml>" + declared + "<entries><entry id=\"0\">" + translation("0", "a;") +
                   translation("0", "a") + translation("0", " b") + translation("0", "a;") +
                   translation("0", "b") + translation("0", ";") + "</entry></entries></kvtml>"
            << QList<WordEntry>{wordEntry(5, "a;; a;  b; b; ;")};
    }
    void keepsKvtmlLanguagesApart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<WordEntry>, entries);
        importsExactly(bytes, entries);
    }

    // Whatever title and texts an export is given, it writes a file that
    // reads back to the same entries, or refuses an entry's text by name.
    void exportsWhatReadsBack_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // `writable` is the expected result of the KVTML encoder. The CSV check depends on
        // `firstUnstorable` instead.
        QTest::addColumn<bool>("writable"); // as KVTML
        const QString control = QString(QChar(0x01));
        const QString lone = QString(QChar(0xD800));
        // A control character in the title does not stop the export, while one in a text does (see
        // the later rows).
        QTest::newRow("a control character in the title") << "list" + control + "1"
                                                          << "word" << true;
        QTest::newRow("line ends and a tab in the title") << "a\r\nb\tc\rd"
                                                          << "word" << true;
        QTest::newRow("markup in the title") << "<b>&amp;]]></b>\"'"
                                             << "word" << true;
        // The title has a noncharacter, a lone high surrogate and a character outside the basic
        // plane. The title is never checked, so it must still give a readable file.
        QTest::newRow("U+FFFE and half a surrogate pair in the title")
            << QString(QChar(0xFFFE)) + lone + u("\U0001F600") << "word" << true;
        QTest::newRow("an empty title") << ""
                                        << "word" << true;
        QTest::newRow("markup and a reference's text in a word")
            << "t"
            << "<b>&amp;&#13;]]>' &lt;" << true;
        QTest::newRow("line ends of every kind in a word") << "t"
                                                           << "a\rb\nc\r\nd\n\r" << true;
        QTest::newRow("blanks and tabs around a word") << "t"
                                                       << " \ta b\t " << true;
        QTest::newRow("a text of blanks only") << "t"
                                               << " \t " << true;
        // A control character or U+FFFF in a text is refused by KVTML export. It is reported in
        // the foreign word of entry 2.
        QTest::newRow("a control character in a word") << "t"
                                                       << "a" + control << false;
        QTest::newRow("U+FFFF in a word") << "t"
                                          << "a" + QString(QChar(0xFFFF)) << false;
        QTest::newRow("a zero-width no-break space starting a word")
            << "t" << QString(QChar(0xFEFF)) + "a" << true;
    }
    void exportsWhatReadsBack()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, writable);
        // The same text goes into every field of an entry placed second, after a plain "first"
        // entry.
        WordEntry every = wordEntry(2, text, text, text, text);
        every.translation3 = every.translation4 = every.translation5 = text;
        const QList<WordEntry> entries{wordEntry(5, "first"), every};
        // Each text comes back as every import fits it: trimmed, the foreign
        // word and translations on one line.
        const QList<WordEntry> fitted{entries[0], fittedEntry(every)};

        const KvtmlEncoding kvtml = encodeKvtml(entries, title);
        QCOMPARE(kvtml.ok(), writable);
        if (writable) {
            const ImportResult back = importBytes(kvtml.bytes);
            QVERIFY2(back.ok(), qPrintable(back.reason));
            compareEntries(back.entries, fitted);
            QVERIFY(back.losses.isEmpty());
        } else {
            // The refusal names entry 2, counted from 1, and field 0, the foreign word, which is
            // the first field that holds the text.
            QCOMPARE(kvtml.entryPosition, 2);
            QCOMPARE(kvtml.field, 0);
        }
        // CSV carries every text a word file can hold.
        if (firstUnstorable(text).index < 0) {
            const ImportResult fromCsv = importBytes(encodeCsv(entries));
            QVERIFY2(fromCsv.ok(), qPrintable(fromCsv.reason));
            compareEntries(fromCsv.entries, fitted);
        }
    }

    // The identifiers' names and locales are the list's languages, in the
    // order they give the fields: the first the foreign word's.
    void readsTheLanguagesAFileNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("languages");
        // These rows read files from the test data, so the data slot also stops when that folder
        // is not available.
        REQUIRE_TEST_DATA();
        // Each of the six slots is listed. An empty name or locale leaves its side of the "/"
        // empty.
        QTest::newRow("names and locales, trimmed; blanks say nothing")
            << readBytes(testDataPath("formats/languages.kvtml"))
            << u("Русский/ru, Deutsch/de, /en_GB, /, /, /");
        QTest::newRow("KVTML 1.x: the first entry's attributes")
            << readBytes(testDataPath("formats/version1.kvtml")) << u("/it, /en, /, /, /, /");
        QTest::newRow("declared after the entries, in the order declared")
            << QByteArray("<kvtml><entries><entry id=\"0\"><translation id=\"de\"><text>b</text>"
                          "</translation></entry></entries><identifiers>"
                          "<identifier id=\"en\"><locale>en</locale></identifier>"
                          "<identifier id=\"de\"><name>Deutsch</name></identifier>"
                          "</identifiers></kvtml>")
            << u("/en, Deutsch/, /, /, /, /");
        // Seven identifiers with locales l0 to l6 are built. Only the first six have a field, so
        // l6 is dropped.
        QByteArray seven = "<kvtml><identifiers>";
        for (int i = 0; i < 7; ++i)
            seven += "<identifier id=\"" + QByteArray::number(i) + "\"><locale>l" +
                     QByteArray::number(i) + "</locale></identifier>";
        seven += "</identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>a</text>"
                 "</translation></entry></entries></kvtml>";
        QTest::newRow("languages past the fifth translation left out")
            << seven << u("/l0, /l1, /l2, /l3, /l4, /l5");
        // Only the first declaration of id 0 is kept, so the locale is "fr" and not "es".
        QTest::newRow("an identifier declared twice keeps its first language")
            << QByteArray("<kvtml><identifiers><identifier id=\"0\"><locale>fr</locale>"
                          "</identifier><identifier id=\"0\"><locale>es</locale></identifier>"
                          "</identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>a"
                          "</text></translation></entry></entries></kvtml>")
            << u("/fr, /, /, /, /, /");
        QTest::newRow("no identifiers")
            << QByteArray("<kvtml><entries><entry id=\"0\"><translation id=\"0\"><text>a</text>"
                          "</translation></entry></entries></kvtml>")
            << u("/, /, /, /, /, /");
    }
    void readsTheLanguagesAFileNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, languages);
        const ImportResult result = importBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(describe(result.languages), languages);
    }

    // The list's title comes with its languages, so an export can write it back.
    void readsTheTitle_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        // These rows read files from the test data, and the test slot below stops when the folder
        // is missing.
        QTest::newRow("KVTML 2.0") << readBytes(testDataPath("formats/languages.kvtml")) << "Tiere";
        QTest::newRow("KVTML 1.x, an attribute")
            << readBytes(testDataPath("formats/version1.kvtml")) << "Colours";
        // The reference is decoded, and the leading line break and blanks and the trailing blank
        // are trimmed.
        QTest::newRow("a reference, blanks trimmed")
            << QByteArray("<kvtml><information><title>\n  Tom &amp; Jerry </title></information>"
                          "<entries><entry id=\"0\"><translation id=\"0\"><text>a</text>"
                          "</translation></entry></entries></kvtml>")
            << "Tom & Jerry";
        QTest::newRow("none") << QByteArray("<kvtml><entries><entry id=\"0\"><translation "
                                            "id=\"0\"><text>a</text></translation></entry>"
                                            "</entries></kvtml>")
                              << "";
    }
    void readsTheTitle()
    {
        REQUIRE_TEST_DATA();
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        const ImportResult result = importBytes(bytes);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(result.languages.title, title);
    }

    // A KDE list names its language by its locale alone, in the folder of
    // that language. Read where the lists are installed (kdeedu-kvtml-data).
    void realKdeListsNameTheirLanguage()
    {
        // These are installed lists, not test data. Each must give a foreign locale equal to the
        // name of its folder.
        const QString folder = QStringLiteral("/usr/share/apps/kvtml");
        const QStringList lists{QStringLiteral("ru/easy.kvtml"), QStringLiteral("de/animals.kvtml"),
                                QStringLiteral("el/animals.kvtml")};
        for (const QString& list : lists) {
            const QString path = folder + QLatin1Char('/') + list;
            // A list that is not installed skips the case through SKIP_UNLESS_CI.
            if (!QFileInfo::exists(path))
                SKIP_UNLESS_CI(QStringLiteral("%1 not installed (kdeedu-kvtml-data)").arg(path));
            const ImportResult result = importFile(path);
            QVERIFY2(result.ok(), qPrintable(result.reason));
            // The first section of the path is the folder, so "ru/easy.kvtml" expects the locale
            // "ru".
            QCOMPARE(result.languages.foreign.locale, list.section(QLatin1Char('/'), 0, 0));
        }
    }

    // Export names each identifier for its language and gives its locale;
    // what is not known is named for its field and has no locale, never a
    // made-up one. Imported again, the languages come back.
    void exportsTheListsLanguages_data()
    {
        QTest::addColumn<QString>("name0");
        QTest::addColumn<QString>("locale0");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("locale1");
        // The expected text follows `<identifier id="0">` in the output. It includes the exact
        // line breaks and indentation, and the start of the second identifier.
        QTest::addColumn<QByteArray>("identifiers"); // as written
        QTest::addColumn<QString>("readBack");
        QTest::newRow("names and locales")
            << u("Русский") << "ru"
            << "Deutsch"
            << "de"
            << QByteArray("<name>Русский</name>\n   <locale>ru</locale>\n  </identifier>\n"
                          "  <identifier id=\"1\">\n   <name>Deutsch</name>\n"
                          "   <locale>de</locale>\n")
            << u("Русский/ru, Deutsch/de, /, /, /, /");
        // An empty name with the known locale "pt_BR" is written as the name "Portuguese". The
        // unknown locale "zz" becomes the name itself.
        QTest::newRow("a locale alone is named for its language")
            << ""
            << "pt_BR"
            << ""
            << "zz"
            << QByteArray("<name>Portuguese</name>\n   <locale>pt_BR</locale>\n  </identifier>\n"
                          "  <identifier id=\"1\">\n   <name>zz</name>\n   <locale>zz</locale>\n")
            << u("Portuguese/pt_BR, zz/zz, /, /, /, /");
        // With no name and no locale, the foreign word's identifier is named "Foreign word" and
        // gets no locale element.
        QTest::newRow("nothing known: named for the field, no locale")
            << ""
            << ""
            << "Klingon"
            << ""
            << QByteArray("<name>Foreign word</name>\n  </identifier>\n"
                          "  <identifier id=\"1\">\n   <name>Klingon</name>\n  </identifier>\n")
            << u("Foreign word/, Klingon/, /, /, /, /");
        // The name's markup is escaped. The translation with nothing known is named for its field,
        // "Translation 1".
        QTest::newRow("markup in a name")
            << "a<b>&"
            << ""
            << ""
            << ""
            << QByteArray(
                   "<name>a&lt;b&gt;&amp;</name>\n  </identifier>\n"
                   "  <identifier id=\"1\">\n   <name>Translation 1</name>\n  </identifier>\n")
            << u("a<b>&/, Translation 1/, /, /, /, /");
    }
    void exportsTheListsLanguages()
    {
        QFETCH(QString, name0);
        QFETCH(QString, locale0);
        QFETCH(QString, name1);
        QFETCH(QString, locale1);
        QFETCH(QByteArray, identifiers);
        QFETCH(QString, readBack);
        ListLanguages languages;
        languages.foreign = {name0, locale0};
        // `translations[0]` is translation 1. Only it and the foreign word are used by the one
        // entry written.
        languages.translations[0] = {name1, locale1};
        // A language of a translation that no entry has is not written.
        languages.translations[3] = {u("English"), u("en")};
        const KvtmlEncoding kvtml = encodeKvtml({wordEntry(5, "a", "b")}, "t", languages);
        QVERIFY(kvtml.ok());
        // On failure, the whole encoded file is printed, so the layout that differs can be seen.
        QVERIFY2(kvtml.bytes.contains("<identifier id=\"0\">\n   " + identifiers),
                 kvtml.bytes.constData());
        // There are exactly two identifiers, for the foreign word and translation 1. Translation
        // 4's language is not written because no entry has that translation.
        QCOMPARE(kvtml.bytes.count("<identifier "), 2);
        const ImportResult back = importBytes(kvtml.bytes);
        QVERIFY2(back.ok(), qPrintable(back.reason));
        QCOMPARE(describe(back.languages), readBack);
    }

    void plainTextOfHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags dropped") << "<b>bold</b> <i>and</i> <span style=\"x\">more</span>"
                                      << "bold and more";
        // `<br>`, `<br />` and the start and end of a `<div>` each give one CR LF, never two in a
        // row.
        QTest::newRow("line breaks") << "one<br>two<br />three<div>four</div>five"
                                     << "one\r\ntwo\r\nthree\r\nfour\r\nfive";
        // `&amp;amp;` decodes only once, leaving "&amp;" as text.
        QTest::newRow("named, decimal and hexadecimal references")
            << "&lt;&eacute;&#233;&#xE9;&amp;amp;&euro;" << u("<ééé&amp;€");
        // `&nbsp;` counts as a blank, runs of white space shrink to one blank, and the ends are
        // trimmed.
        QTest::newRow("non-breaking spaces and white space runs") << "  a&nbsp;&nbsp;b \n\t c  "
                                                                  << "a b c";
        QTest::newRow("unknown references and a lone < stay") << "&bogus; a < b & c"
                                                              << "&bogus; a < b & c";
        QTest::newRow("a character outside the basic plane") << "&#x1F600;" << u("\U0001F600");
        // Read by HTML's rules, as a browser shows the field.
        QTest::newRow("script and style hold no text")
            << "<script>alert(1)</script>word <style>p{color:red}</style>back"
            << "word back";
        // Inside the script's "<!--" part, the inner "<script>" means the next "</script>" does
        // not end the script. Only the final "</script>" does, so "z" is shown. `<SCRIPT src=a/>`
        // opens a script that never closes, which hides "hidden".
        QTest::newRow("a script's end inside its escaped part")
            << "<script><!--<script>x</script>y--></script>z<SCRIPT src=a/>hidden"
            << "z";
        // "</styles>" does not end the style, but "</style  >" does, so only "c" is left.
        QTest::newRow("a raw-text end tag is the whole name") << "<style>a</styles>b</style  >c"
                                                              << "c";
        QTest::newRow("template and title are not shown")
            << "<title>T</title><template><b>t</b><template>u</template></template>v"
            << "v";
        QTest::newRow("quoted attributes may hold >")
            << "<a href=\"x>y\">link</a> <a title='a>b' data-x=\"'\">two</a>"
            << "link two";
        // Each comment is dropped: `--!>` ends one, and `<!-->` and `<!--->` are complete empty
        // comments.
        QTest::newRow("a comment ends only at -->") << "a<!-- c > d -->b<!-- e --!>c<!-->d<!--->e"
                                                    << "abcde";
        // A tag still open at the end of the field is dropped along with everything after its "<".
        QTest::newRow("a tag the field ends inside is dropped") << "a<b href='x"
                                                                << "a";
        QTest::newRow("unclosed marks over and over") << "x<a<a<a<a"
                                                      << "x";
        // "<é>" does not start a tag because é is not an ASCII letter, and "< c" does not start
        // one because of the blank.
        QTest::newRow("a tag name starts with an ASCII letter")
            << "a <\u00e9> b < c" << u("a <\u00e9> b < c");
        // `&#150;` gives U+2013, and `&#65` without a semicolon still gives "A". Zero and a value
        // past U+10FFFF each give U+FFFD.
        QTest::newRow("numeric references as browsers read them")
            << "&#150;&#65&#0;&#x110000;" << u("\u2013A\uFFFD\uFFFD");
        // Table cells are separated by a blank. The heading and the list item each take a line of
        // their own.
        QTest::newRow("table cells apart, headings and lists on lines of their own")
            << "<h1>T</h1><ul><li>a</li></ul><table><tr><td>b</td><td>c</td></tr></table>"
            << "T\r\na\r\nb c";
        // The content of `xmp` is kept as written, references included. The content of `textarea`
        // keeps its tags as text but decodes its references, so "&amp;" becomes "&".
        QTest::newRow("xmp and textarea show their text as written")
            << "<xmp><b>&amp;</b></xmp> <textarea><i>&amp;</i></textarea>"
            << "<b>&amp;</b> <i>&</i>";
    }
    void plainTextOfHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        // The `::` calls the free function and not this slot of the same name.
        QCOMPARE(::plainTextOfHtml(html), text);
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
