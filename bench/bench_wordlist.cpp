// The word list window on the largest list: opening it, and the filtering
// one keystroke in the search box causes. Run with
//   build/bench/lexiprobe_bench_wordlist
#include "BenchData.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

const AppState& vocabulary()
{
    static const AppState state = largeVocabulary();
    return state;
}

// From nothing to the window drawn with its first rows.
void BM_WordListOpens(benchmark::State& st)
{
    for (auto _ : st) {
        WordListWindow window(vocabulary().mainList, [] { return true; });
        window.show();
        QApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
}
BENCHMARK(BM_WordListOpens)->Unit(benchmark::kMillisecond);

// One keystroke: the search text grows by a letter and the table is
// filtered again (and sorted again when a column is sorted), then drawn.
void BM_WordListKeystroke(benchmark::State& st)
{
    WordListWindow window(vocabulary().mainList, [] { return true; });
    if (st.range(0) >= 0)
        window.table()->sortByColumn(int(st.range(0)), Qt::AscendingOrder);
    window.show();
    QApplication::processEvents();
    const QStringList typed{QStringLiteral("p"), QStringLiteral("pa"), QStringLiteral("pal"),
                            QStringLiteral("pala"), QStringLiteral("palab"),
                            QStringLiteral("palabra1")};
    int i = 0;
    for (auto _ : st) {
        window.searchBox()->setText(typed[i++ % typed.size()]);
        window.repaint();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
}
BENCHMARK(BM_WordListKeystroke)->Arg(-1)->Arg(2)->ArgName("sortedBy")->Unit(benchmark::kMillisecond);

// The hardest search: a text no entry holds, every character of every
// field compared.
void BM_WordListSearchFindsNothing(benchmark::State& st)
{
    WordListModel words(vocabulary().mainList);
    WordListFilter rows(words);
    int i = 0;
    for (auto _ : st) {
        rows.setSearchText(i++ % 2 ? QStringLiteral("zzq") : QStringLiteral("zzqx"));
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_WordListSearchFindsNothing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
