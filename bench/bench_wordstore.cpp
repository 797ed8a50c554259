#include "BenchData.h"
#include "rules/Questioning.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CountPriorities(benchmark::State& st)
{
    const AppState state = largeVocabulary();
    for (auto _ : st) {
        const PriorityCensus census = takeCensus(state.mainList);
        benchmark::DoNotOptimize(census.of(3));
    }
}
BENCHMARK(BM_CountPriorities)->Unit(benchmark::kMicrosecond);

// A question run takes its own copy of the list; the cost of that copy
// shows when the first answer detaches it.
void BM_StartQuestionRun(benchmark::State& st)
{
    AppState state = largeVocabulary();
    for (auto _ : st) {
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, allPriorities);
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("x"));
        benchmark::DoNotOptimize(run.words.data());
    }
}
BENCHMARK(BM_StartQuestionRun)->Unit(benchmark::kMicrosecond);

} // namespace
