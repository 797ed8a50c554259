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

// The mistake shown after a wrong answer, on texts as long as an answer
// box takes.
#include "rules/AnswerDiff.h"

namespace {

// A phrase of 32767 characters typed with a typo every 500: a shortest edit
// of 130 steps.
void BM_DiffLongPhrase(benchmark::State& st)
{
    const QString expected =
        QStringLiteral("Abre la ventana, por favor. ").repeated(1171).left(32767);
    QString typed = expected;
    for (qsizetype i = 250; i < typed.size(); i += 500)
        typed[i] = QLatin1Char('#');
    for (auto _ : st)
        benchmark::DoNotOptimize(diffAnswer(expected, typed).markedCount);
}
BENCHMARK(BM_DiffLongPhrase)->Unit(benchmark::kMillisecond);

// Two texts of 32767 characters with nothing in common but their ends:
// the search gives up after 1000 steps and marks the middle whole.
void BM_DiffNothingInCommon(benchmark::State& st)
{
    QString expected, typed;
    for (int i = 0; i < 32767; ++i) {
        expected += QChar(u'a' + i % 13);
        typed += QChar(u'n' + i % 11);
    }
    for (auto _ : st)
        benchmark::DoNotOptimize(diffAnswer(expected, typed).markedCount);
}
BENCHMARK(BM_DiffNothingInCommon)->Unit(benchmark::kMillisecond);

// What Enter works out for each translation, on texts of mixed scripts
// (stacked accents, emoji families, Hebrew and Arabic): an answer of
// range(1) characters against a translation of range(0), the letters of
// another script and the excerpts the mistake panel shows.
void BM_DiffMixedScripts(benchmark::State& st)
{
    const QString expected = mixedScripts(st.range(0), 1);
    const QString typed = mixedScripts(st.range(1), 7);
    for (auto _ : st) {
        const AnswerDiff diff = diffAnswer(expected, typed);
        benchmark::DoNotOptimize(lettersInOtherScripts(diff, 4).size());
        benchmark::DoNotOptimize(excerptAroundMarks(diff.expected).size());
        benchmark::DoNotOptimize(excerptAroundMarks(diff.typed).size());
    }
}
BENCHMARK(BM_DiffMixedScripts)
    ->Args({4'096, 12'500})
    ->Args({32'767, 100'000})
    ->Unit(benchmark::kMillisecond);

} // namespace
