// The program registers the pictures and the help document in main(); the
// window tests do it as soon as their application exists.
#include <QCoreApplication>

static void registerResources()
{
    Q_INIT_RESOURCE(lexiprobe);
}

Q_COREAPP_STARTUP_FUNCTION(registerResources)
