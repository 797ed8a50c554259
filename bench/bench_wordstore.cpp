#include "BenchData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CountPriorities(benchmark::State& st)
{
    AppState state = largeVocabulary();
    state.selectedPriority = 3;
    for (auto _ : st) {
        countPriorities(state);
        benchmark::DoNotOptimize(state.selectedCount);
    }
}
BENCHMARK(BM_CountPriorities)->Unit(benchmark::kMicrosecond);

// A copy that is then changed, as sorting and questioning do: the cost of
// the shared copy shows when the first write detaches it.
void BM_CopyMainToWork(benchmark::State& st)
{
    AppState state = largeVocabulary();
    for (auto _ : st) {
        copyMainToWork(state);
        entryAt(state.workList, 1).priority = 1;
        benchmark::DoNotOptimize(state.workList.data());
    }
}
BENCHMARK(BM_CopyMainToWork)->Unit(benchmark::kMicrosecond);

} // namespace
