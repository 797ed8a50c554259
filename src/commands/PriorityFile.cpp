#include "PriorityFile.h"

#include "CommandHost.h"
#include "FileCommands.h"
#include "Messages.h"
#include "model/AppState.h"
#include "ui/toolkit/Toolkit.h"

#include <QFileInfo>

namespace {

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

int firstPriorityWithWords(const AppState& state)
{
    for (int p = 1; p <= 5; ++p) {
        if (state.priorityCountOf(p) != 0)
            return p;
    }
    return 0;
}

void savePriorityFile(AppState& state, Toolkit& toolkit, CommandHost& host, FileCommands& files)
{
    bool declined = false;
    const std::optional<QString> path = files.chooseSavePath(declined);
    if (!path) {
        if (declined)
            host.showIdleMode();
        return;
    }

    BusyPointer busy(toolkit);
    copyMainToWork(state);
    state.workPos = 1;
    const WordFileResult written = writeWordFile(state, *path, state.savePriority);
    if (!written.ok()) {
        files.reportFailure(written);
        return;
    }
    // Written over the open file, the file now lacks the other priorities'
    // words: the list is no longer saved, or leaving would lose them.
    if (sameFile(*path, state.filePath))
        state.isSaved = false;

    toolkit.showNormalPointer();
    const bool remove = Messages::askYes(
        toolkit, QStringLiteral("Do you want to delete this Priority in the present File?"), Toolkit::Answer::No);
    toolkit.showBusyPointer();
    if (remove) {
        QList<WordEntry> kept;
        for (int i = 1; i <= state.workCount; ++i) {
            const WordEntry& e = entryAt(state.workList, i);
            if (e.priority != state.savePriority)
                kept.append(e);
        }
        state.mainList = kept;
        state.wordCount = static_cast<int>(kept.size());
        state.browsePos = 1;
        state.isSaved = false;
    } else {
        copyWorkToMain(state);
        state.browsePos = 1;
        state.workPos = 1;
    }
    toolkit.showNormalPointer();
    host.showIdleMode();
}
