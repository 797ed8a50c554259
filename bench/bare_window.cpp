// The yardstick of the start-up figures: a bare Qt window showing one
// label, started and timed by bench/startup.sh beside the program itself,
// so that what the program adds to Qt's own cost of a first window shows
// in one run on one machine.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("A bare Qt window"));
    label.setWindowTitle(QStringLiteral("Bare Qt window"));
    label.resize(320, 120);
    label.show();
    return app.exec();
}
