#include "BenchData.h"
#include "commands/Caption.h"
#include "commands/Dialogs.h"
#include "commands/FileCommands.h"
#include "wordfile/WordFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Answers the open dialog with one path; the rest of the seam does nothing.
class FixedChoiceDialogs : public Dialogs {
public:
    QString path;
    Answer showMessage(const Message& m) override { return m.defaultButton; }
    std::optional<QString> chooseFileToOpen(const FileDialog&) override { return path; }
    std::optional<QString> chooseFileToSave(const FileDialog&) override { return path; }
    std::optional<ListLanguages> chooseLanguages(const ListLanguages&) override
    {
        return std::nullopt;
    }
    bool runCancellable(const Work&, std::function<void()> task) override
    {
        task();
        return true;
    }
    void beginBusy() override {}
    void endBusy() override {}
};

class NoCaption : public WindowCaption {
public:
    void setCaption(const QString&) override {}
};

// The whole Load command on the largest list: dialog answer, read, append,
// on a heap that must grow for it, as at a program's first Load.
void BM_LoadCommand(benchmark::State& st)
{
    QTemporaryDir dir;
    const AppState source = largeVocabulary();
    FixedChoiceDialogs dialogs;
    dialogs.path = dir.filePath("large.dat");
    writeWordFile(source.mainList, dialogs.path);
    NoCaption caption;
    for (auto _ : st) {
        startWithFreshHeap(st);
        AppState state;
        FileCommands commands(state, dialogs, caption);
        commands.load();
        if (state.wordCount() != maxWords)
            st.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadCommand)->Unit(benchmark::kMillisecond);

// The whole Save command on the largest list.
void BM_SaveCommand(benchmark::State& st)
{
    QTemporaryDir dir;
    AppState state = largeVocabulary();
    FixedChoiceDialogs dialogs;
    state.filePath = dir.filePath("large.dat");
    NoCaption caption;
    FileCommands commands(state, dialogs, caption);
    for (auto _ : st) {
        state.isSaved = false;
        commands.save();
        if (!state.isSaved)
            st.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond);

} // namespace
