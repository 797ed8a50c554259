#include "BenchData.h"
#include "rules/ListEdits.h"
#include "support/Collation.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// The largest list in an order far from sorted.
AppState shuffledVocabulary()
{
    AppState state = largeVocabulary();
    QRandomGenerator generator(1);
    mixEntries(state.mainList, [&generator] { return generator.generateDouble(); });
    return state;
}

// "Sort" on 32767 entries: the list sorted in place by the foreign word in
// the locale's collation.
void BM_SortWords(benchmark::State& st)
{
    const AppState start = shuffledVocabulary();
    const QCollator collator = englishCollator();
    for (auto _ : st) {
        st.PauseTiming();
        AppState state = start;
        st.ResumeTiming();
        sortWords(state, collator);
        benchmark::DoNotOptimize(state.mainList.constData());
    }
}
BENCHMARK(BM_SortWords)->Unit(benchmark::kMillisecond);

// "Mix" on 32767 entries: 32767 exchanges of two random places.
void BM_MixWords(benchmark::State& st)
{
    AppState state = largeVocabulary();
    QRandomGenerator generator(2);
    const UniformRandom random = [&generator] { return generator.generateDouble(); };
    for (auto _ : st) {
        mixWords(state, random);
        benchmark::DoNotOptimize(state.mainList.constData());
    }
}
BENCHMARK(BM_MixWords)->Unit(benchmark::kMillisecond);

} // namespace
