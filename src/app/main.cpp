#include "CommandLine.h"
#include "Version.h"
#include "model/AppState.h"
#include "ui/editing/Editing.h"
#include "ui/files/FileController.h"
#include "ui/files/ImportExportController.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/QtToolkit.h"
#include "ui/training/LearnMode.h"
#include "ui/training/QuestionMode.h"
#include "ui/wordlist/WordListWindow.h"

#include <QAction>
#include <QApplication>
#include <QIcon>

#include <csignal>

int main(int argc, char** argv)
{
    // Under a file size limit the kernel would end the program on the write
    // that crosses it (a save, or a file dialog keeping its own settings);
    // ignored, the write fails with EFBIG and is reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;

    QApplication app(argc, argv);
    // The pictures and the help document are compiled into a static library.
    Q_INIT_RESOURCE(lexiprobe);
    QApplication::setApplicationName(QStringLiteral("Lexiprobe"));
    QApplication::setApplicationVersion(programVersion());
    QApplication::setDesktopFileName(QStringLiteral("io.github.lexiprobe.Lexiprobe"));
    // Every window of the program, dialogs and help too, shows its icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    // The program ends when the user leaves the main window, not when the
    // start-up notice or the help window happens to be the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);

    AppState state;
    Form1 form;
    QtToolkit toolkit(&form);
    MainWindowSizer sizer(form);
    ModeOwner modes(form, state);
    const WindowContext window{form, state, toolkit, toolkit, sizer, modes};
    MainController main(window);
    FileController files(window);
    ImportExportController imports(window, files);
    Editing editing(window);
    LearnController learn(window);
    QuestionController question(window);
    QObject::connect(&main, &MainController::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    // The whole list in a window of its own; an entry chosen there is shown
    // in enter mode, from idle or enter mode.
    WordListWindow wordList(
        state.mainList,
        [&modes] { return modes.current() == Mode::Idle || modes.current() == Mode::Enter; },
        &form);
    QObject::connect(form.WordList, &QAction::triggered, &wordList, &WordListWindow::showForSearch);
    QObject::connect(&modes, &ModeOwner::faceApplied, &wordList, [&wordList] {
        if (wordList.isVisible())
            wordList.listChanged();
    });
    QObject::connect(&wordList, &WordListWindow::entryChosen, &form, [&](int position) {
        state.browsePos = position;
        editing.enter.returnToBrowsePos();
        form.raise();
        form.activateWindow();
    });

    files.offerUnfinishedSavesWhenStarted(main);
    if (commandLine.file)
        imports.openWhenStarted(main, files, *commandLine.file);
    main.startUp();
    return app.exec();
}
