#include "BenchData.h"
#include "commands/CommandHost.h"
#include "commands/FileCommands.h"
#include "ui/toolkit/Toolkit.h"
#include "wordfile/WordFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Answers the open dialog with one path; the rest of the seam does nothing.
class FixedChoiceToolkit : public Toolkit {
public:
    QString path;
    Answer showMessage(const Message& m) override { return m.defaultButton; }
    std::optional<QString> chooseFileToOpen(const FileDialog&) override { return path; }
    std::optional<QString> chooseFileToSave(const FileDialog&) override { return path; }
    void showHelpContents(const QString&) override {}
    void closeHelp() override {}
    void showBusyPointer() override {}
    void showNormalPointer() override {}
    void sendBackspace() override {}
    void sendCharacter(QChar) override {}
};

class NoHost : public CommandHost {
public:
    void setCaption(const QString&) override {}
    void showIdleMode() override {}
    void setSaveEnabled(bool) override {}
};

// The whole Load command on the largest list: dialog answer, read, append.
void BM_LoadCommand(benchmark::State& st)
{
    QTemporaryDir dir;
    AppState source = largeVocabulary();
    copyMainToWork(source);
    FixedChoiceToolkit toolkit;
    toolkit.path = dir.filePath("large.dat");
    writeWordFile(source, toolkit.path);
    NoHost host;
    for (auto _ : st) {
        AppState state;
        FileCommands commands(state, toolkit, host);
        commands.load();
        if (state.wordCount != AppState::maxWords)
            st.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadCommand)->Unit(benchmark::kMillisecond);

// The whole Save command on the largest list.
void BM_SaveCommand(benchmark::State& st)
{
    QTemporaryDir dir;
    AppState state = largeVocabulary();
    FixedChoiceToolkit toolkit;
    state.filePath = dir.filePath("large.dat");
    NoHost host;
    FileCommands commands(state, toolkit, host);
    for (auto _ : st) {
        state.isSaved = false;
        commands.save();
        if (!state.isSaved)
            st.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond);

} // namespace
