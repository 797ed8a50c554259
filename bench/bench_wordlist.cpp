// The word list window on the largest list: opening it, and the filtering
// one keystroke in the search box causes. Run with
//   build/bench/lexiprobe_bench_wordlist
#include "BenchData.h"
#include "ui/toolkit/Settings.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

AppState& vocabulary()
{
    static AppState state = largeVocabulary();
    return state;
}

// From nothing to the window drawn with its first rows.
void BM_WordListOpens(benchmark::State& st)
{
    programSettings()->clear();
    for (auto _ : st) {
        WordListWindow window(vocabulary(), [] { return true; });
        window.show();
        QApplication::processEvents();
        window.repaint();
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
    }
}
// In process CPU time: the texts are folded for the search on another
// thread as the window takes in the list, and that counts too.
BENCHMARK(BM_WordListOpens)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

AppState& userShaped()
{
    static AppState state = userShapedVocabulary();
    return state;
}

// Runs the event loop until nothing is left to do: the view laid out
// again and drawn, the count shown.
void settle()
{
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

// One key typed in the search box, as a user types it: the key events go to
// the box as the window system's would, and the event loop runs until the
// table is filtered (and sorted, when a column is), laid out and drawn.
void typeKey(WordListWindow& window, Qt::Key key)
{
    QTest::keyClick(window.searchBox(), key);
    settle();
}

// One keystroke in the search box, typed as a user types, on a list of
// words that all differ: each key hides or brings back thousands of rows
// scattered over the list ("s" keeps most of them, "st" about a quarter,
// "z" after "s" a few). The time is that of one key, the CPU time that of
// the whole program, its other threads included.
void BM_WordListKeystroke(benchmark::State& st)
{
    programSettings()->clear();
    WordListWindow window(userShaped(), [] { return true; });
    if (st.range(0) >= 0)
        window.table()->sortByColumn(int(st.range(0)), Qt::AscendingOrder);
    window.showForSearch();
    settle();
    // s, st, sta, st, s, (nothing), z, zo, z, (nothing), e, (nothing)
    const Qt::Key typed[] = {Qt::Key_S,         Qt::Key_T,         Qt::Key_A, Qt::Key_Backspace,
                             Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Z, Qt::Key_O,
                             Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_E, Qt::Key_Backspace};
    size_t i = 0;
    for (auto _ : st)
        typeKey(window, typed[i++ % std::size(typed)]);
    benchmark::DoNotOptimize(window.table()->model()->rowCount());
}
// Every key of the sequence, four times over.
BENCHMARK(BM_WordListKeystroke)
    ->Arg(-1)
    ->Arg(2)
    ->ArgName("sortedBy")
    ->Iterations(48)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The first key typed after the list changed (the window opened on a list
// that changed since it was last open), whose search needs the texts of the
// new list folded: on the learner's list (0) or on the largest list, whose
// entries have five translations and two lines of phrases (1); right away
// (0 ms after the window was drawn), or as soon as a quick user types
// (150 ms after).
void BM_WordListFirstKeystroke(benchmark::State& st)
{
    programSettings()->clear();
    WordListWindow window(st.range(0) == 0 ? userShaped() : vocabulary(), [] { return true; });
    window.showForSearch();
    settle();
    for (auto _ : st) {
        st.PauseTiming();
        window.hide();
        window.showForSearch(); // a closed window takes in the list as it opens
        settle();
        QTest::qWait(int(st.range(1)));
        st.ResumeTiming();
        typeKey(window, Qt::Key_S);
        st.PauseTiming();
        typeKey(window, Qt::Key_Backspace);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_WordListFirstKeystroke)
    ->ArgsProduct({{0, 1}, {0, 150}})
    ->ArgNames({"list", "typedAfterMs"})
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The hardest search: a text no entry holds, every character of every
// field compared.
void BM_WordListSearchFindsNothing(benchmark::State& st)
{
    WordListModel words(vocabulary(), [] { return false; });
    WordListFilter rows(words);
    int i = 0;
    for (auto _ : st) {
        rows.setSearchText(i++ % 2 ? QStringLiteral("zzq") : QStringLiteral("zzqx"));
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_WordListSearchFindsNothing)->Unit(benchmark::kMillisecond);

// A word changed in its cell on the largest list, shown searched and
// sorted by the column changed (-1: in the list's order): the row moves to
// its new place and stays shown.
void BM_WordListCellEdited(benchmark::State& st)
{
    programSettings()->clear();
    AppState& state = userShaped();
    WordListWindow window(state, [] { return true; });
    if (st.range(0) >= 0)
        window.table()->sortByColumn(int(st.range(0)), Qt::AscendingOrder);
    window.show();
    window.searchBox()->setText(QStringLiteral("st"));
    QApplication::processEvents();
    QAbstractItemModel* rows = window.table()->model();
    const QPersistentModelIndex cell = rows->index(rows->rowCount() / 2, WordListModel::Foreign);
    const QString word = cell.data().toString();
    int i = 0;
    for (auto _ : st) {
        rows->setData(cell, i++ % 2 ? word : QStringLiteral("zz") + word);
        window.repaint();
    }
    rows->setData(cell, word);
    state.isSaved = true;
}
BENCHMARK(BM_WordListCellEdited)
    ->Arg(-1)
    ->Arg(WordListModel::Foreign)
    ->ArgName("sortedBy")
    ->Unit(benchmark::kMillisecond);

// The learner's list with every letter a to z put into another script,
// letter for letter: Cyrillic (e as ё, an accent folded away), Hangul
// syllables (each folded to two or three jamo), or a Devanagari consonant
// with a virama (a mark that is kept and put in its canonical order).
QList<WordEntry> inScript(const QList<WordEntry>& list, int script)
{
    auto letter = [script](QChar c, QString& out) {
        const int n = c.unicode() - u'a';
        if (n < 0 || n >= 26) {
            out += c;
        } else if (script == 1) {
            out += c == u'e' ? QChar(u'\u0451') : QChar(char16_t(u'\u0430' + n));
        } else if (script == 2) {
            out += QChar(char16_t(0xac00 + n * 400 + n % 28));
        } else {
            out += QChar(char16_t(u'\u0915' + n));
            out += QChar(u'\u094d');
        }
    };
    QList<WordEntry> converted = list;
    for (WordEntry& e : converted) {
        for (int field = 0; field < WordEntry::textCount; ++field) {
            QString text;
            for (QChar c : std::as_const(e.text(field)))
                letter(c, text);
            e.text(field) = text;
        }
    }
    return converted;
}

// What the first key typed after the list changed costs beyond the others:
// every text of the list folded into the one text searched, on the
// learner's list in Latin letters (0) and in other scripts (1 to 3, see
// inScript), and on the largest list (4).
void BM_FoldedListIsMade(benchmark::State& st)
{
    const QList<WordEntry> list = st.range(0) == 0 ? userShaped().mainList
                                  : st.range(0) == 4
                                      ? vocabulary().mainList
                                      : inScript(userShaped().mainList, int(st.range(0)));
    FoldedList(QList<WordEntry>{}); // the fold table is made once for the program
    for (auto _ : st) {
        const FoldedList folded(list);
        benchmark::DoNotOptimize(folded.entriesHolding(QStringLiteral("x")).size());
    }
}
BENCHMARK(BM_FoldedListIsMade)->DenseRange(0, 4)->ArgName("script")->Unit(benchmark::kMillisecond);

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
        AppState none;
        WordListWindow warmUp(none, [] { return true; });
        warmUp.show();
        QApplication::processEvents();
        warmUp.repaint();
        warmUp.searchBox()->setText(QStringLiteral("x"));
    }
    for (auto _ : st) {
        const double before = heapInUseMiB();
        WordListWindow window(vocabulary(), [] { return true; });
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
    qputenv("XDG_CACHE_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
