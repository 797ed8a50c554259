// How long question mode keeps the user waiting with very long texts of
// mixed scripts (combining marks, emoji sequences, Hebrew and Arabic): Ask
// with five such translations to show, and Enter on such an answer held
// against them. The window is the real one, drawn on the offscreen
// platform (main() is in bench_editing.cpp).
#include "BenchData.h"
#include "BenchWindow.h"
#include "ui/training/Form2.h"
#include "ui/training/QuestionMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

struct Window : BenchWindow {
    QuestionController question{window};

    // `count` words whose foreign word and five translations are each
    // `length` characters long, in a run that asks them in `language`.
    Window(int count, qsizetype length, AnswerLanguage language)
    {
        for (int i = 0; i < count; ++i) {
            WordEntry entry;
            entry.priority = 5;
            for (int field = 0; field < 6; ++field)
                entry.text(field) = mixedScripts(length, field);
            state.mainList.append(entry);
        }
        main.startUp();
        main.endStartupNotice();
        form.show();
        Form2* dialog = question.openQuestionDialog();
        (language == AnswerLanguage::Foreign ? dialog->Option1 : dialog->Option2)->setChecked(true);
        dialog->Check1->setChecked(false);
        question.acceptQuestionDialog(*dialog);
        dialog->deleteLater();
        settle();
    }

    void settle()
    {
        QCoreApplication::processEvents();
        form.repaint(); // the drawing is part of what the user waits for
    }

    void press(QWidget* target, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

constexpr int wordsInRun = 40;

// Ask, with the five translations to show in their boxes.
void BM_QuestionAsk(benchmark::State& st)
{
    Window w(wordsInRun, st.range(0), AnswerLanguage::Foreign);
    for (auto _ : st) {
        w.form.Command23->click();
        w.settle();
        st.PauseTiming();
        w.form.Command27->click(); // no answer: back to Ask
        w.settle();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_QuestionAsk)
    ->Arg(4'096)
    ->Arg(32'767)
    ->Iterations(wordsInRun - 1)
    ->Unit(benchmark::kMillisecond);

// Enter on an answer of `range(1)` characters held against five
// translations of `range(0)`.
void BM_QuestionEnter(benchmark::State& st)
{
    Window w(wordsInRun, st.range(0), AnswerLanguage::Native);
    const QString answer = mixedScripts(st.range(1), 7);
    for (auto _ : st) {
        st.PauseTiming();
        w.form.Command23->click();
        w.form.Text8->setText(answer);
        w.settle();
        st.ResumeTiming();
        w.press(w.form.Text8, Qt::Key_Return);
        w.settle();
    }
}
BENCHMARK(BM_QuestionEnter)
    ->Args({4'096, 12'500})
    ->Args({32'767, 100'000})
    ->Iterations(wordsInRun - 1)
    ->Unit(benchmark::kMillisecond);

// An answer typed and waiting in the box for Enter, the window idle: the
// CPU column against a second of time shows what the waiting costs.
void BM_QuestionIdleWithAnswer(benchmark::State& st)
{
    Window w(2, st.range(0), AnswerLanguage::Native);
    w.form.Command23->click();
    QApplication::setActiveWindow(&w.form);
    w.form.Text8->setFocus();
    w.form.Text8->setText(mixedScripts(st.range(1), 7));
    w.settle();
    for (auto _ : st) {
        QEventLoop idle;
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
    }
}
BENCHMARK(BM_QuestionIdleWithAnswer)
    ->Args({4'096, 12'500})
    ->Args({32'767, 100'000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
