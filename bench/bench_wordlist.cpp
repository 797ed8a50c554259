// The word list window on the largest list: opening it, and the filtering
// one keystroke in the search box causes. Run with
//   build/bench/lexiprobe_bench_wordlist
#include "BenchData.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QApplication>
#include <QFile>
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

// What the process's resident memory grows by with the window open and
// drawn on the largest list, in MiB (reported as a counter, not timed).
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void BM_WordListMemory(benchmark::State& st)
{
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
        const long before = residentKiB();
        WordListWindow window(vocabulary().mainList, [] { return true; });
        window.show();
        QApplication::processEvents();
        window.repaint();
        window.searchBox()->setText(QStringLiteral("palabra1"));
        window.repaint();
        st.counters["growth_MiB"] = double(residentKiB() - before) / 1024.0;
    }
}
BENCHMARK(BM_WordListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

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
