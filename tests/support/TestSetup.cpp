// Set-up shared by every test executable: the same process conditions as the
// program's main().
#include <QtGlobal>

#include <csignal>

namespace {

// A test of a file size limit must see a failed write, as the program does,
// not be ended by the signal.
void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(ignoreFileSizeSignal)
