// Set-up shared by every test executable: the same process conditions as the
// program's main().
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <csignal>

namespace {

// A test of a file size limit must see a failed write, as the program does,
// not be ended by the signal.
void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// Saves written in place keep the old contents in the state folder while
// they run: a test keeps them in a folder of its own, never the user's.
QTemporaryDir stateHome;

void useOwnStateFolder()
{
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(ignoreFileSizeSignal)
Q_CONSTRUCTOR_FUNCTION(useOwnStateFolder)
