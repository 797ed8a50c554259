#include "CommandLine.h"
#include "Program.h"
#include "Version.h"
#include "ui/toolkit/QtToolkit.h"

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
    // Every window of the program, dialogs and help too, shows its icon:
    // the sizes rendered from the picture, since the window system takes
    // four sizes of every window's icon, and drawing the picture four
    // times (its letters shaped in two fonts) made the first window 5 ms
    // later.
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    // The program ends when the user leaves the main window, not when the
    // start-up notice or the help window happens to be the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);

    QtToolkit toolkit;
    Program program({toolkit, toolkit});
    toolkit.setParentWindow(&program.form);
    QObject::connect(&program.main, &MainController::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.start(commandLine.file);
    return app.exec();
}
