#include "BenchData.h"
#include "wordfile/SafeSave.h"
#include "wordfile/WordFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray largeFileBytes()
{
    AppState state = largeVocabulary();
    QByteArray bytes;
    encodeWordFile(state.mainList, allEntries, bytes);
    return bytes;
}

void BM_ReadWordFile(benchmark::State& st)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.dat");
    const QByteArray bytes = largeFileBytes();
    saveFileSafely(path, bytes);
    QList<WordEntry> entries;
    for (auto _ : st) {
        const WordFileResult result = readWordFile(path, entries);
        if (!result.ok() || entries.size() != maxWords)
            st.SkipWithError("read failed");
    }
    st.SetBytesProcessed(st.iterations() * bytes.size());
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

} // namespace
