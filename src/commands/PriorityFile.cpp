#include "PriorityFile.h"

#include "Caption.h"
#include "DiskError.h"
#include "Messages.h"
#include "SaveDialog.h"
#include "model/AppState.h"
#include "wordfile/FileName.h"
#include "wordfile/WordFile.h"

int firstPriorityWithWords(const PriorityCensus& census)
{
    for (int p = 1; p <= 5; ++p) {
        if (census.of(p) != 0)
            return p;
    }
    return 0;
}

CommandOutcome savePriorityFile(AppState& state, int priority, Dialogs& dialogs,
                                WindowCaption& caption, SaveDialog& saveDialog,
                                const SaveCalls& calls)
{
    const SaveDialog::Choice choice = saveDialog.choose(dialogs);
    if (!choice.path)
        return choice.whenCancelled();

    BusyPointer busy(dialogs);
    // A reported failure detaches the open list from its file; when Yes to
    // "Disk is full. Continue?" then saves after all, it is tied again.
    const QString openFile = state.filePath;
    const TextEncoding openEncoding = state.encoding;
    const bool wasSaved = state.isSaved;
    WordFileResult written;
    for (;;) {
        written = writeWordFile(state.mainList, *choice.path, priority, calls, openEncoding);
        if (written.ok())
            break;
        if (!reportWordFileFailure(written, state, dialogs, caption))
            return CommandOutcome::SaveFailed;
    }
    if (state.filePath != openFile) {
        setFilePath(state, openFile);
        state.encoding = openEncoding;
        state.isSaved = wasSaved;
        caption.setCaption(captionFor(openFile));
    }
    if (written.folderUnsynced)
        reportUnsyncedSave(dialogs);
    // Written over the open file, the file now lacks the other priorities'
    // words: the list is no longer saved, or leaving would lose them. The
    // file is now in the encoding it was written in, said once if that
    // turned it into UTF-8.
    if (sameFile(*choice.path, state.filePath)) {
        state.isSaved = false;
        if (written.encoding != state.encoding) {
            if (state.encoding == TextEncoding::Windows1252)
                reportNowUtf8(dialogs, *choice.path, state.mainList, priority);
            state.encoding = written.encoding;
        }
    }

    const bool remove = Messages::askYes(
        dialogs, QStringLiteral("Do you want to delete this Priority in the present File?"),
        Dialogs::Answer::No);
    if (remove) {
        state.mainList.removeIf([priority](const WordEntry& e) { return e.priority == priority; });
        announceListChanged(state);
        state.isSaved = false;
    }
    showFirstEntry(state);
    return CommandOutcome::Ended;
}
