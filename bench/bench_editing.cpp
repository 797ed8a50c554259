// How long the entry boxes take with long unbroken texts: a keystroke after
// a paste, and a page turn onto entries whose fields were stored that long.
// The window is the real one, drawn on the offscreen platform.
#include "BenchWindow.h"
#include "ui/editing/Editing.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

struct Window : BenchWindow {
    Editing editing{window};

    explicit Window(const QList<WordEntry>& words = {})
    {
        state.mainList = words;
        main.startUp();
        main.endStartupNotice();
        form.Command8->click(); // enter mode
    }
};

// One word without a space or a break, `length` characters long.
QString unbroken(qsizetype length)
{
    const QString letters = QStringLiteral("lexiprobe");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += letters;
    text.truncate(length);
    return text;
}

void settle(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint(); // the drawing is part of what the user waits for
}

// Pastes `length` unbroken characters into the box, then types one letter
// per iteration: key press, release, and the window drawn.
void keystrokeAfterPaste(benchmark::State& st, bool phrases)
{
    Window w;
    w.form.Command16->click(); // add mode
    QWidget* box = phrases ? static_cast<QWidget*>(w.form.Text7) : w.form.Text1;
    box->setFocus();
    QApplication::clipboard()->setText(unbroken(st.range(0)));
    if (phrases)
        w.form.Text7->paste();
    else
        w.form.Text1->paste();
    settle(w.form);
    for (auto _ : st) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &release);
        settle(w.form);
    }
}

void BM_KeystrokeAfterPaste_Phrases(benchmark::State& st)
{
    keystrokeAfterPaste(st, true);
}
BENCHMARK(BM_KeystrokeAfterPaste_Phrases)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_KeystrokeAfterPaste_OneLine(benchmark::State& st)
{
    keystrokeAfterPaste(st, false);
}
BENCHMARK(BM_KeystrokeAfterPaste_OneLine)
    ->Arg(200'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The paste itself, into the emptied box, with Ctrl+V as the user pastes:
// the box takes only what fits (its limit), however much is offered.
void pasteInto(benchmark::State& st, bool phrases)
{
    Window w;
    w.form.Command16->click();
    QWidget* box = phrases ? static_cast<QWidget*>(w.form.Text7) : w.form.Text1;
    box->setFocus();
    QApplication::clipboard()->setText(unbroken(st.range(0)));
    for (auto _ : st) {
        if (phrases)
            w.form.Text7->clear();
        else
            w.form.Text1->clear();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &paste);
        settle(w.form);
    }
}

void BM_PastePhrases(benchmark::State& st)
{
    pasteInto(st, true);
}
BENCHMARK(BM_PastePhrases)->Arg(200'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_PasteOneLine(benchmark::State& st)
{
    pasteInto(st, false);
}
BENCHMARK(BM_PasteOneLine)->Arg(200'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// Paging between two entries whose foreign word (field 0) or phrases
// (field 6) are one unbroken word of `length` characters, as a file may
// hold them.
void BM_PageTurnLongField(benchmark::State& st)
{
    QList<WordEntry> words(2);
    for (int i = 0; i < 2; ++i) {
        words[i].priority = 5;
        words[i].text(static_cast<int>(st.range(0))) = unbroken(st.range(1) + i);
    }
    Window w(words);
    w.form.show();
    settle(w.form);
    for (auto _ : st) {
        w.form.HScroll1->setValue(w.form.HScroll1->value() == 1 ? 2 : 1);
        settle(w.form);
    }
}
BENCHMARK(BM_PageTurnLongField)
    ->ArgsProduct({{0, 6}, {200'000, 1'000'000, 5'000'000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(lexiprobe);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
