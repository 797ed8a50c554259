#pragma once

#include <QSettings>

#include <memory>

// What the program remembers between runs (the word list window's size and
// columns, the recent files), in the user's configuration folder:
// $XDG_CONFIG_HOME/lexiprobe/lexiprobe.conf.
inline std::unique_ptr<QSettings> programSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("lexiprobe"), QStringLiteral("lexiprobe"));
}
