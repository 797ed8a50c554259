// Saves written in place keep the old contents in the state folder while
// they run: every test executable keeps them in a folder of its own, never
// in the user's, and no test sees records another left.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

QTemporaryDir stateHome;

void privateStateFolder()
{
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome.path()));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(privateStateFolder)
