#include "model/AppState.h"
#include "ui/files/FileController.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/toolkit/QtToolkit.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexiprobe"));
    QApplication::setApplicationVersion(QStringLiteral("2.3"));
    QApplication::setDesktopFileName(QStringLiteral("lexiprobe"));
    // The program ends when the user leaves the main window, not when the
    // start-up notice or the help window happens to be the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);

    AppState state;
    Form1 form;
    QtToolkit toolkit(&form);
    MainController main(form, state, toolkit);
    FileController files(form, state, toolkit, main.sizer());
    QObject::connect(&main, &MainController::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    main.startUp();
    return app.exec();
}
