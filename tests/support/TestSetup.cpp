// Set-up shared by every test executable: the same process conditions as the
// program's main().
#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>

namespace {

// A test of a file size limit must see a failed write, as the program does,
// not be ended by the signal.
void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// What the program remembers (window sizes, recent files) goes to a folder
// of the test's own, never to the user's settings, and no test sees what
// another left.
void privateSettings()
{
    static std::string folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "lexiprobe-test-XXXXXX").string();
        return std::string(::mkdtemp(name.data()) ? name : std::string());
    }();
    if (folder.empty())
        return;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
    // So do the measurements the program keeps between runs.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(folder + "/cache"));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(ignoreFileSizeSignal)
Q_CONSTRUCTOR_FUNCTION(privateSettings)
