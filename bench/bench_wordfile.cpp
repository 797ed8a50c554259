#include "BenchData.h"
#include "wordfile/SafeSave.h"
#include "wordfile/UnfinishedSave.h"
#include "wordfile/Utf8Blocks.h"
#include "wordfile/WordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <benchmark/benchmark.h>

namespace {

// LEXIPROBE_BENCH_UTF8_BLOCKS=none|ssse3|avx2 times UTF-8 as a processor
// with narrower blocks than this one converts it.
const bool narrowerBlocks = [] {
    const QByteArray chosen = qgetenv("LEXIPROBE_BENCH_UTF8_BLOCKS");
    const QList<QByteArray> names{"none", "ssse3", "avx2", "avx512"};
    if (names.contains(chosen))
        useUtf8Blocks(Utf8Blocks(names.indexOf(chosen)));
    return names.contains(chosen);
}();

QByteArray largeFileBytes()
{
    AppState state = largeVocabulary();
    QByteArray bytes;
    encodeWordFile(state.mainList, allEntries, bytes);
    return bytes;
}

// Reads a full word file of `bytes` as Load reads it, round after round:
// into a new list, on a heap that must grow for it, and the list let go
// again.
void readFullFile(benchmark::State& st, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.dat");
    saveFileSafely(path, bytes);
    for (auto _ : st) {
        startWithFreshHeap(st);
        QList<WordEntry> entries;
        const WordFileResult result = readWordFile(path, entries);
        if (!result.ok() || entries.size() != maxWords)
            st.SkipWithError("read failed");
    }
    st.SetBytesProcessed(st.iterations() * bytes.size());
}

void BM_ReadWordFile(benchmark::State& st)
{
    readFullFile(st, largeFileBytes());
}
BENCHMARK(BM_ReadWordFile)->Unit(benchmark::kMillisecond);

void BM_EncodeWordFile(benchmark::State& st)
{
    const AppState state = largeVocabulary();
    qsizetype size = 0;
    for (auto _ : st) {
        QByteArray bytes;
        encodeWordFile(state.mainList, allEntries, bytes);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    st.SetBytesProcessed(st.iterations() * size);
}
BENCHMARK(BM_EncodeWordFile)->Unit(benchmark::kMillisecond);

// The whole save: encode, write through a temporary file, flush, sync,
// rename and sync the folder.
void BM_WriteWordFile(benchmark::State& st)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.dat");
    const AppState state = largeVocabulary();
    for (auto _ : st) {
        if (!writeWordFile(state.mainList, path).ok())
            st.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteWordFile)->Unit(benchmark::kMillisecond);

// Load and the encoding half of Save of the same full list of five
// translations, in Latin (a Windows-1252 file) and in Cyrillic (a UTF-8 one):
// what the second encoding costs.
void BM_ReadTranslatedList(benchmark::State& st)
{
    QByteArray bytes;
    encodeWordFile(translatedVocabulary(st.range(0) == 1).mainList, allEntries, bytes);
    readFullFile(st, bytes);
    st.SetLabel(st.range(0) == 1 ? "Cyrillic, UTF-8" : "Latin, Windows-1252");
}
BENCHMARK(BM_ReadTranslatedList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same lists decoded from memory: the reading of records and texts
// alone, without the file system or the heap's state between rounds.
void BM_DecodeTranslatedList(benchmark::State& st)
{
    QByteArray bytes;
    encodeWordFile(translatedVocabulary(st.range(0) == 1).mainList, allEntries, bytes);
    for (auto _ : st) {
        QList<WordEntry> entries;
        if (!decodeWordFile(bytes, entries).ok() || entries.size() != maxWords)
            st.SkipWithError("decoding failed");
    }
    st.SetLabel(st.range(0) == 1 ? "Cyrillic, UTF-8" : "Latin, Windows-1252");
    st.SetBytesProcessed(st.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeTranslatedList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EncodeTranslatedList(benchmark::State& st)
{
    const AppState state = translatedVocabulary(st.range(0) == 1);
    qsizetype size = 0;
    for (auto _ : st) {
        QByteArray bytes;
        const WordFileResult result = encodeWordFile(state.mainList, allEntries, bytes);
        if (!result.ok())
            st.SkipWithError("encoding failed");
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    st.SetLabel(st.range(0) == 1 ? "Cyrillic, UTF-8" : "Latin, Windows-1252");
    st.SetBytesProcessed(st.iterations() * size);
}
BENCHMARK(BM_EncodeTranslatedList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole save of the same lists: encode, write, flush, sync, rename.
void BM_WriteTranslatedList(benchmark::State& st)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.dat");
    const AppState state = translatedVocabulary(st.range(0) == 1);
    for (auto _ : st) {
        if (!writeWordFile(state.mainList, path).ok())
            st.SkipWithError("write failed");
    }
    st.SetLabel(st.range(0) == 1 ? "Cyrillic, UTF-8" : "Latin, Windows-1252");
}
BENCHMARK(BM_WriteTranslatedList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Word files shaped to cost the reader most, at 1 and 2 MB (the second
// argument): twice the bytes must take about twice the time.
// 0: UTF-8 without the mark whose very last text is not UTF-8, so that all
//    of it is read twice, once in each encoding;
// 1: one text of two-byte letters that fills the file, after the mark;
// 2: a text whose closing quote never comes, after a letter of UTF-8;
// 3: records of a word of two-byte letters each, after the mark;
// 4: records of a phrase of three-byte letters each, after the mark: the
//    blocks give each up, so it is decoded again from its start by the
//    careful loop.
// The records are long enough for 2 MB of them to stay under the word limit.
QByteArray hostileWordFile(int shape, qsizetype size)
{
    const QByteArray letter("\xD0\xB6");
    const QByteArray record = "5,\"" + letter.repeated(30) + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    switch (shape) {
    case 0:
        return record.repeated(size / record.size()) +
               "5,\"\xE9\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    case 1:
        return "\xEF\xBB\xBF"
               "5,\"" +
               letter.repeated(size / 2) + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    case 2:
        return "5,\"" + letter + QByteArray(size, 'x');
    case 3:
        return "\xEF\xBB\xBF" +
               record.repeated(std::min<qsizetype>(size / record.size(), maxWords));
    default: {
        const QByteArray phrase = "5,\"\",\"\",\"\",\"\",\"\",\"\",\"" +
                                  QByteArray("\xE4\xB8\xAD").repeated(40) + "\"\r\n";
        return "\xEF\xBB\xBF" +
               phrase.repeated(std::min<qsizetype>(size / phrase.size(), maxWords));
    }
    }
}

void BM_ReadHostileWordFile(benchmark::State& st)
{
    const QByteArray bytes = hostileWordFile(int(st.range(0)), st.range(1) * 1024 * 1024);
    for (auto _ : st) {
        QList<WordEntry> entries;
        benchmark::DoNotOptimize(decodeWordFile(bytes, entries).code);
    }
    st.SetBytesProcessed(st.iterations() * bytes.size());
}
BENCHMARK(BM_ReadHostileWordFile)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// Finding the record of a save cut off half way through a file of the
// given size in MB, and judging the file against it: the whole of both is
// read and compared.
void BM_FindUnfinishedSave(benchmark::State& st)
{
    QTemporaryDir dir, stateHome;
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
    const qsizetype size = st.range(0) * 1024 * 1024;
    const QByteArray old(size, 'o'), fresh(size, 'n');
    const QString path = dir.filePath("words.dat");
    const QByteArray target = QFile::encodeName(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(fresh.left(size / 2) + old.mid(size / 2)) != size)
        st.SkipWithError("no file");
    file.close();
    struct stat info {};
    ::stat(target.constData(), &info);
    {
        // Left as by a killed save: the record is no longer held.
        SaveRecord record;
        if (record.make(target, info, old, fresh, SaveCalls::system()) != FailureCode::None)
            st.SkipWithError("no record");
    }
    for (auto _ : st) {
        const QList<UnfinishedSave> found = findUnfinishedSaves();
        if (found.size() != 1 || found.first().fileNow != UnfinishedSave::FileNow::Damaged)
            st.SkipWithError("not found");
    }
    st.SetBytesProcessed(st.iterations() * size * 3);
}
BENCHMARK(BM_FindUnfinishedSave)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
