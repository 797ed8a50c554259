#include "CommandLine.h"

#include "Version.h"
#include "wordfile/FileName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// The options QApplication and the X11 platform take from the command line,
// hidden from --help: they are Qt's, not the program's.
void acceptQtOptions(QCommandLineParser& parser)
{
    const char* const withValue[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin",      "qwindowgeometry",
        "geometry", "qwindowtitle",       "title",         "qwindowicon", "icon",
        "style",    "stylesheet",         "session",       "display",     "name"};
    const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

CommandLine readCommandLine(int& argc, char** argv)
{
    // Byte for byte: a file name need not be UTF-8 (FileName.h).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArrayView(argv[i]));
    const QString program =
        argc > 0 ? QFileInfo(arguments.first()).fileName() : QStringLiteral("lexiprobe");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        programTitle() +
        QStringLiteral(", a vocabulary trainer: keep lists of foreign words in word files, "
                       "edit them, learn them and be questioned on them."));
    // Qt's own options are written with one dash: -style fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A word file to open when the start-up notice has gone, as Load opens "
                       "it. One at most."),
        QStringLiteral("[FILE]"));
    acceptQtOptions(parser);

    const auto refuse = [&](const QString& why) {
        print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, why));
        return CommandLine{std::nullopt, 2};
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it was called.
        QCoreApplication core(argc, argv);
        print(stdout, parser.helpText());
        return CommandLine{std::nullopt, 0};
    }
    if (parser.isSet(version)) {
        print(stdout, programTitle() + QLatin1Char('\n'));
        return CommandLine{std::nullopt, 0};
    }
    // One list is open at a time: of several files, which one the user
    // meant is a guess, and a silent one would look like a lost file.
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(
            QStringLiteral("only one FILE can be opened, but %1 were given.").arg(files.size()));
    if (files.isEmpty())
        return {};
    if (files.first().isEmpty())
        return refuse(QStringLiteral("an empty FILE name was given."));
    return CommandLine{absoluteFileName(files.first()), std::nullopt};
}
