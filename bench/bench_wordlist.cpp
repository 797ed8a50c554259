// The word list window on the largest list: opening it, and the filtering
// one keystroke in the search box causes. Run with
//   build/bench/lexiprobe_bench_wordlist
#include "BenchData.h"
#include "ui/toolkit/Settings.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

const AppState& vocabulary()
{
    static const AppState state = largeVocabulary();
    return state;
}

// From nothing to the window drawn with its first rows.
void BM_WordListOpens(benchmark::State& st)
{
    programSettings()->clear();
    for (auto _ : st) {
        WordListWindow window(vocabulary().mainList, [] { return true; });
        window.show();
        QApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
}
BENCHMARK(BM_WordListOpens)->Unit(benchmark::kMillisecond);

const AppState& userShaped()
{
    static const AppState state = userShapedVocabulary();
    return state;
}

// One keystroke in the search box, typed as a user types, on a list of
// words that all differ: each key hides or brings back thousands of rows
// scattered over the list ("s" keeps most of them, "st" about a quarter,
// "z" after "s" a few), and the table is filtered again (and sorted again
// when a column is sorted), then drawn. The time is that of one key.
void BM_WordListKeystroke(benchmark::State& st)
{
    programSettings()->clear();
    WordListWindow window(userShaped().mainList, [] { return true; });
    if (st.range(0) >= 0)
        window.table()->sortByColumn(int(st.range(0)), Qt::AscendingOrder);
    window.show();
    QApplication::processEvents();
    const QStringList typed{QStringLiteral("s"),  QStringLiteral("st"), QStringLiteral("sta"),
                            QStringLiteral("st"), QStringLiteral("s"),  QStringLiteral(""),
                            QStringLiteral("z"),  QStringLiteral("zo"), QStringLiteral("z"),
                            QStringLiteral(""),   QStringLiteral("e"),  QStringLiteral("")};
    int i = 0;
    for (auto _ : st) {
        window.searchBox()->setText(typed[i++ % typed.size()]);
        window.repaint();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
}
// Every key of the sequence, four times over.
BENCHMARK(BM_WordListKeystroke)
    ->Arg(-1)
    ->Arg(2)
    ->ArgName("sortedBy")
    ->Iterations(48)
    ->Unit(benchmark::kMillisecond);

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

// What the window holds on the largest list, open, drawn and searched, in
// MiB (reported as a counter, not timed): the heap in use with it, less
// the heap in use before it. The heap, not the resident size, which does
// not grow where earlier benchmarks left freed memory to reuse.
double heapInUseMiB()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

void BM_WordListMemory(benchmark::State& st)
{
    programSettings()->clear();
    vocabulary(); // the list itself is not the window's
    {
        // Qt's own first-window costs (fonts, style, the platform) are not
        // the table's either: an empty list's window takes them first.
        const QList<WordEntry> none;
        WordListWindow warmUp(none, [] { return true; });
        warmUp.show();
        QApplication::processEvents();
        warmUp.repaint();
        warmUp.searchBox()->setText(QStringLiteral("x"));
    }
    for (auto _ : st) {
        const double before = heapInUseMiB();
        WordListWindow window(vocabulary().mainList, [] { return true; });
        window.show();
        QApplication::processEvents();
        window.repaint();
        window.searchBox()->setText(QStringLiteral("palabra1"));
        window.table()->sortByColumn(WordListModel::Foreign, Qt::AscendingOrder);
        window.repaint();
        st.counters["growth_MiB"] = heapInUseMiB() - before;
    }
}
BENCHMARK(BM_WordListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows remember their columns and sorting: in a folder of the
    // run's own, never the user's, and each benchmark starts afresh.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
