#include "CommandLine.h"

#include "Version.h"
#include "wordfile/FileName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// The options QApplication and the X11 platform take from the command line.
// They are Qt's, not the program's, so --help leaves them out and --help-all
// lists them. One dash or two: -style fusion, --style fusion.
struct QtOption {
    const char* name;
    const char* valueName; // nullptr for a flag
    const char* description;
};

const QtOption qtOptions[] = {
    {"platform", "name[:options]",
     "The platform plugin to use: xcb (X11), wayland, offscreen, ..."},
    {"platformpluginpath", "path", "A further folder to look for platform plugins in."},
    {"platformtheme", "name", "The platform theme to use."},
    {"plugin", "name", "A further generic plugin to load, such as evdevtouch."},
    {"qwindowgeometry", "geometry",
     "The geometry of the main window, X11 style: WIDTHxHEIGHT+X+Y."},
    {"geometry", "geometry", "The same as -qwindowgeometry (X11)."},
    {"qwindowtitle", "title", "The title of the first window."},
    {"title", "title", "The same as -qwindowtitle (X11)."},
    {"qwindowicon", "file", "The default icon of the windows."},
    {"icon", "file", "The same as -qwindowicon (X11)."},
    {"style", "style", "The widget style: Fusion, Windows, or one a style plugin brings."},
    {"stylesheet", "file", "A Qt style sheet to apply to every window."},
    {"session", "id", "The session to restore (set by the session manager)."},
    {"display", "host:screen", "The X server to use instead of the one DISPLAY names (X11)."},
    {"name", "name", "The application name the X11 resources are looked up under (X11)."},
    {"reverse", nullptr, "Lays the windows out from right to left."},
    {"widgetcount", nullptr, "Reports on leaving how many widgets are left undestroyed."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard (X11)."},
    {"dograb", nullptr, "Grabs even when running under a debugger (X11)."},
    {"sync", nullptr, "Talks to the X server synchronously, for debugging (X11)."},
};

// Adds Qt's options to the parser, shown in the help text or hidden from it.
void acceptQtOptions(QCommandLineParser& parser, bool shown)
{
    for (const QtOption& qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description),
                                  qt.valueName ? QString::fromLatin1(qt.valueName) : QString());
        if (!shown)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The options and the argument of the program, with Qt's options shown in
// the help text (--help-all) or hidden from it (--help).
struct Options {
    QCommandLineOption help;
    QCommandLineOption helpAll;
    QCommandLineOption version;
};

Options describe(QCommandLineParser& parser, bool qtOptionsShown)
{
    parser.setApplicationDescription(
        programTitle() +
        QStringLiteral(", a vocabulary trainer: keep lists of foreign words in word files, "
                       "edit them, learn them and be questioned on them."));
    // Qt's own options are written with one dash: -style fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // addHelpOption() adds --help-all as well, which prints Qt's options too.
    Options options{parser.addHelpOption(), QCommandLineOption(QStringLiteral("help-all")),
                    parser.addVersionOption()};
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A file to open when the start-up notice has gone: a word file is "
                       "opened as Load opens it, a list of another program (KVTML, CSV, "
                       "tab-separated or flash-card text) is imported as Import does. One at "
                       "most."),
        QStringLiteral("[FILE]"));
    acceptQtOptions(parser, qtOptionsShown);
    return options;
}

// What --version prints: the version, the copyright and the licence.
QString versionText()
{
    return programTitle() +
           QStringLiteral("\n"
                          "Copyright (C) 2026 The Lexiprobe developers\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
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
    const Options options = describe(parser, false);

    const auto refuse = [&](const QString& why) {
        print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, why));
        return CommandLine{std::nullopt, 2};
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(options.help) || parser.isSet(options.helpAll)) {
        // The usage line names the program as it was called.
        QCoreApplication core(argc, argv);
        if (parser.isSet(options.helpAll)) {
            QCommandLineParser all;
            describe(all, true);
            print(stdout, all.helpText());
        } else {
            print(stdout, parser.helpText());
        }
        return CommandLine{std::nullopt, 0};
    }
    if (parser.isSet(options.version)) {
        print(stdout, versionText());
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
