#include "BenchData.h"
#include "formats/DelimitedText.h"
#include "formats/Import.h"
#include "formats/Kvtml.h"
#include "model/AppState.h"
#include "wordfile/SafeSave.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The largest list with every translation used, markup characters among
// them, and a two-line phrase: 32767 entries, graded, about 25 MB as KVTML.
const QList<WordEntry>& fullList()
{
    static const QList<WordEntry> list = [] {
        QList<WordEntry> entries = largeVocabulary().mainList;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            WordEntry& e = entries[i];
            e.translation2 += QStringLiteral(" & expression");
            e.translation4 += QStringLiteral(" <idiom>");
            e.translation5 = QStringLiteral("locution %1").arg(i);
        }
        return entries;
    }();
    return list;
}

QByteArray exported(bool csv)
{
    return csv ? encodeCsv(fullList()) : encodeKvtml(fullList(), QStringLiteral("Large")).bytes;
}

// The whole import of a file: read, recognised, parsed, fitted, on a heap
// that must grow for it, as in a program that imports it first.
void BM_ImportFile(benchmark::State& st, bool csv)
{
    QTemporaryDir dir;
    const QString path =
        dir.filePath(csv ? QStringLiteral("large.csv") : QStringLiteral("large.kvtml"));
    const QByteArray bytes = exported(csv);
    saveFileSafely(path, bytes);
    for (auto _ : st) {
        startWithFreshHeap(st);
        const ImportResult result = importFile(path);
        if (!result.ok() || result.entries.size() != maxWords || !result.losses.isEmpty())
            st.SkipWithError("import failed");
        benchmark::DoNotOptimize(result.entries.data());
    }
    st.counters["MB"] = bytes.size() / 1e6;
    st.SetBytesProcessed(st.iterations() * bytes.size());
}
BENCHMARK_CAPTURE(BM_ImportFile, Kvtml, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFile, Csv, true)->Unit(benchmark::kMillisecond);

// Hostile KVTML of the shapes that make readers slow or large, read from
// bytes at a size and eight times that: the time must grow eightfold at
// most. One element with as many attributes as fit (the 2.3 MB file of
// 200,000 attributes that a check of each against every earlier one made
// take 25 s), empty elements, and elements between texts. One language
// given again and again in one entry, as texts of one translation and as
// translations of their own (16,000 texts, 293 KB, took 9 s when each was
// looked for by splitting all those joined before), and one text of
// millions of "; "-separated pieces that a second text is looked for among.
enum class Hostile { Attributes, Elements, Texts, LanguageTexts, LanguageTranslations, Pieces };

QByteArray hostileKvtml(Hostile shape, qsizetype bytes)
{
    if (shape >= Hostile::LanguageTexts) {
        QByteArray xml = "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\">";
        xml.reserve(bytes + 64);
        for (qsizetype i = 0; xml.size() < bytes; ++i) {
            const QByteArray word = "word" + QByteArray::number(i);
            switch (shape) {
            case Hostile::LanguageTexts:
                xml += "<text>" + word + "</text>";
                break;
            case Hostile::LanguageTranslations:
                xml += "<text>" + word + "</text></translation><translation id=\"0\">";
                break;
            default: // Hostile::Pieces
                xml += i == 0 ? "<text>" + word : "; " + word;
                break;
            }
        }
        if (shape == Hostile::Pieces)
            xml += "</text><text>word</text>";
        return xml + "</translation></entry></entries></kvtml>";
    }
    QByteArray xml = "<kvtml version=\"2.0\"><entries";
    xml.reserve(bytes + 64);
    for (qsizetype i = 0; xml.size() < bytes; ++i) {
        switch (shape) {
        case Hostile::Attributes:
            xml += " a" + QByteArray::number(i) + "=\"\"";
            break;
        case Hostile::Elements:
            xml += i == 0 ? ">" : "<a/>";
            break;
        default: // Hostile::Texts
            xml += i == 0 ? ">" : "x<a/>";
            break;
        }
    }
    return xml + (shape == Hostile::Attributes ? "/></kvtml>" : "</entries></kvtml>");
}

// Imports bytes made for the benchmark's size, the whole reading of them.
void importEach(benchmark::State& st, const QByteArray& bytes)
{
    for (auto _ : st) {
        const ImportResult result = importBytes(bytes);
        benchmark::DoNotOptimize(result.entries.data());
    }
    st.counters["MB"] = bytes.size() / 1e6;
}

// Each shape at 1 and 2 MB, where twice the file must take about twice the
// time, and at a size near the most it can be and an eighth of that.
void BM_ImportHostileKvtml(benchmark::State& st, Hostile shape)
{
    importEach(st, hostileKvtml(shape, st.range(0) * 100'000));
}
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, Attributes, Hostile::Attributes)
    ->Arg(10)
    ->Arg(20)
    ->Arg(23)
    ->Arg(184)
    ->Unit(benchmark::kMillisecond);
// 12 MB of elements is about as much as the reader's memory budget lets
// through; more is refused before parsing.
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, Elements, Hostile::Elements)
    ->Arg(10)
    ->Arg(20)
    ->Arg(15)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, Texts, Hostile::Texts)
    ->Arg(10)
    ->Arg(20)
    ->Arg(16)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, LanguageTexts, Hostile::LanguageTexts)
    ->Arg(10)
    ->Arg(20)
    ->Arg(20)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, LanguageTranslations, Hostile::LanguageTranslations)
    ->Arg(10)
    ->Arg(20)
    ->Arg(20)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileKvtml, Pieces, Hostile::Pieces)
    ->Arg(10)
    ->Arg(20)
    ->Arg(70)
    ->Arg(560)
    ->Unit(benchmark::kMillisecond);

// Hostile text of the shapes that make a row-by-row reader slow or large,
// at a size and eight times that: one row of commas, a row of words, empty
// rows, rows of blanks between separators, rows whose every character a
// word file cannot store, and HTML fields whose tags never close.
enum class HostileText { Commas, Words, EmptyRows, BlankRows, Unstorable, OpenTags };

QByteArray hostileText(HostileText shape, qsizetype bytes)
{
    QByteArray piece;
    QByteArray text = "a,b\n";
    switch (shape) {
    case HostileText::Commas:
        piece = ",";
        text += "x";
        break;
    case HostileText::Words:
        piece = "x,";
        break;
    case HostileText::EmptyRows:
        piece = "\n";
        break;
    case HostileText::BlankRows:
        piece = " , \n";
        break;
    case HostileText::Unstorable:
        piece = "\"\"\"\"\n"; // a row whose one word is a double quote
        break;
    case HostileText::OpenTags:
        text = "#separator:tab\n#html:true\nx\t";
        piece = "<a";
        break;
    }
    return text + piece.repeated((bytes - text.size()) / piece.size());
}

void BM_ImportHostileText(benchmark::State& st, HostileText shape)
{
    importEach(st, hostileText(shape, st.range(0) * 1'000'000));
}
BENCHMARK_CAPTURE(BM_ImportHostileText, Commas, HostileText::Commas)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileText, Words, HostileText::Words)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileText, EmptyRows, HostileText::EmptyRows)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileText, BlankRows, HostileText::BlankRows)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileText, Unstorable, HostileText::Unstorable)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportHostileText, OpenTags, HostileText::OpenTags)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);

// A flash-card export with HTML in every field, as such programs write it:
// 32767 cards with formatting, line breaks, references, a comment and tags.
QByteArray htmlFlashCards()
{
    QByteArray bytes = "#separator:tab\n#html:true\n#columns:Front\tBack\tNotes\tTags\n";
    for (int i = 0; i < maxWords; ++i)
        bytes += "<div>la <b>maison</b> " + QByteArray::number(i) +
                 "</div>\tthe house&nbsp;(n.)<br>the <i>home</i>\t"
                 "<span style=\"color:#c00\">f.</span> &laquo;Ma maison&raquo;<br><br>"
                 "<!-- from the book -->\ttag1 tag2\n";
    return bytes;
}

// The reading of the fields' HTML, their fitting to one line, the rows.
void BM_ImportHtmlFlashCards(benchmark::State& st)
{
    const QByteArray bytes = htmlFlashCards();
    for (auto _ : st) {
        const ImportResult result = importBytes(bytes);
        if (!result.ok() || result.entries.size() != maxWords || !result.losses.isEmpty())
            st.SkipWithError("import failed");
        benchmark::DoNotOptimize(result.entries.data());
    }
    st.counters["MB"] = bytes.size() / 1e6;
    st.SetBytesProcessed(st.iterations() * bytes.size());
}
BENCHMARK(BM_ImportHtmlFlashCards)->Unit(benchmark::kMillisecond);

QString exportPath(const QTemporaryDir& dir, bool csv)
{
    return dir.filePath(csv ? QStringLiteral("out.csv") : QStringLiteral("out.kvtml"));
}

// The whole export: the list encoded and saved without loss.
void BM_ExportFile(benchmark::State& st, bool csv)
{
    QTemporaryDir dir;
    const QString path = exportPath(dir, csv);
    fullList();
    qsizetype size = 0;
    for (auto _ : st) {
        const QByteArray bytes = exported(csv);
        size = bytes.size();
        if (!saveFileSafely(path, bytes).ok())
            st.SkipWithError("save failed");
    }
    st.counters["MB"] = size / 1e6;
}
BENCHMARK_CAPTURE(BM_ExportFile, Kvtml, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFile, Csv, true)->Unit(benchmark::kMillisecond);

// The export's two halves apart: the list encoded in memory, and the bytes
// saved without loss (written, synced, renamed), whose time is mostly the disk's.
void BM_ExportEncoding(benchmark::State& st, bool csv)
{
    fullList();
    for (auto _ : st) {
        const QByteArray bytes = exported(csv);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK_CAPTURE(BM_ExportEncoding, Kvtml, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportEncoding, Csv, true)->Unit(benchmark::kMillisecond);

void BM_ExportSaving(benchmark::State& st, bool csv)
{
    QTemporaryDir dir;
    const QString path = exportPath(dir, csv);
    const QByteArray bytes = exported(csv);
    for (auto _ : st)
        if (!saveFileSafely(path, bytes).ok())
            st.SkipWithError("save failed");
}
BENCHMARK_CAPTURE(BM_ExportSaving, Kvtml, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportSaving, Csv, true)->Unit(benchmark::kMillisecond);

} // namespace
