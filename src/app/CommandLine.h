#pragma once

#include <QString>

#include <optional>

// lexiprobe [options] [FILE]. The command line is read before the window
// system is reached, so that --help, --version and a wrong command line are
// answered on a terminal without a display.
struct CommandLine {
    // The word file to open once the start-up notice has gone, as an
    // absolute path (a relative one counts from the current folder).
    std::optional<QString> file;
    // Set when the program is to end at once with this status: 0 after
    // --help or --version, 2 after a command line it cannot follow. What
    // there was to say has been printed.
    std::optional<int> exitStatus;
};

// Qt's own options (-style, -platform, ...) are let through for QApplication,
// which takes them out of argv.
CommandLine readCommandLine(int& argc, char** argv);
