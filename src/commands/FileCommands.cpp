#include "FileCommands.h"

#include "Caption.h"
#include "DiskError.h"
#include "Messages.h"
#include "model/AppState.h"
#include "wordfile/FileName.h"
#include "wordfile/UnfinishedSave.h"
#include "wordfile/WordFile.h"

#include <QFile>

using Answer = Dialogs::Answer;

FileCommands::FileCommands(AppState& state, Dialogs& dialogs, WindowCaption& caption)
    : m_state(state), m_dialogs(dialogs), m_caption(caption)
{
}

void FileCommands::updateCaption()
{
    m_caption.setCaption(captionFor(m_state.filePath));
}

BeforeReading askBeforeReading(const AppState& state, Dialogs& dialogs)
{
    // After a failed Load there is neither a word nor a file, and Yes to
    // saving first would lead nowhere.
    if (!state.isSaved && vocabularyOpen(state) &&
        Messages::askYes(dialogs, QStringLiteral("Do you want to save the old file first?"),
                         Answer::Yes))
        return {true, false};
    const bool merge =
        hasWords(state) &&
        Messages::askYes(
            dialogs,
            QStringLiteral("Do you want to add the already entered words to the new file?"),
            Answer::No);
    return {false, merge};
}

CommandOutcome FileCommands::load(const std::optional<QString>& chosen)
{
    const auto [saveFirst, merge] = askBeforeReading(m_state, m_dialogs);
    if (saveFirst)
        return CommandOutcome::Kept; // the user saves first and loads again

    const std::optional<QString> path =
        chosen ? chosen
               : m_dialogs.chooseFileToOpen(
                     {Messages::wordFileFilters(), 0,
                      m_folders.proposal(FileKind::WordFile, m_openDialogFileName)});
    if (!path)
        return CommandOutcome::Ended; // nothing changed, but idle mode is applied again
    return readIntoList(*path, merge);
}

CommandOutcome FileCommands::open(const QString& path)
{
    return readIntoList(path, false);
}

bool FileCommands::openWithoutQuestions(const QString& path)
{
    if (!findUnfinishedSaves(path).isEmpty() || findCutFile(path))
        return false;
    QList<WordEntry> read;
    const WordFileResult result = readWordFile(path, read);
    if (!result.ok() || read.size() > maxWords)
        return false;
    m_openDialogFileName = path;
    m_folders.rememberFileOf(FileKind::WordFile, path);
    clearList(m_state);
    m_state.mainList = std::move(read);
    m_state.encoding = result.encoding;
    announceListChanged(m_state);
    setFilePath(m_state, path);
    recallLanguages(path);
    m_state.isSaved = true;
    updateCaption();
    showFirstEntry(m_state);
    return true;
}

CommandOutcome FileCommands::offerUnfinishedSaves()
{
    bool opened = false;
    for (const UnfinishedSave& save : findUnfinishedSaves()) {
        if (offerOldContents(save) != OldContents::PutBack)
            continue;
        // Put back into the file, the words are shown, unless a list is open.
        if (!hasWords(m_state) && m_state.filePath.isEmpty() && !opened) {
            readIntoList(save.filePath, false);
            opened = true;
        }
    }
    return opened ? CommandOutcome::Ended : CommandOutcome::Kept;
}

FileCommands::OldContents FileCommands::offerOldContents(UnfinishedSave save)
{
    if (save.fileNow != UnfinishedSave::FileNow::Damaged)
        return setOldContentsAside(save);
    // Nothing is written over or deleted without a copy, whatever the
    // answer, and the question names both copies.
    const std::optional<QString> damagedCopy = keepCopy(copyDamagedFile, save);
    if (!damagedCopy)
        return OldContents::Kept;
    const std::optional<QString> oldCopy = keepCopy(copyOldContents, save);
    if (!oldCopy)
        return OldContents::Kept;
    const QString question =
        QStringLiteral("A save of %1 was cut off before it was finished, so the file may be "
                       "damaged: it may miss words or hold some twice. Its words from before "
                       "that save were kept. Do you want to put them back into the file? Yes "
                       "puts them back and keeps what the file holds now in %2. No leaves the "
                       "file as it is and keeps the words from before that save in %3. Cancel "
                       "changes nothing for now: Lexiprobe asks again when it next starts or "
                       "opens this file.")
            .arg(displayedFileName(save.filePath), displayedFileName(*damagedCopy),
                 displayedFileName(*oldCopy));
    const Answer answer = m_dialogs.showMessage({question, programTitle(), Dialogs::Icon::Question,
                                                 Dialogs::Buttons::YesNoCancel, Answer::Yes});
    if (answer == Answer::No)
        return leaveFileCut(save, *damagedCopy, *oldCopy);
    if (answer != Answer::Yes)
        return OldContents::PutOff; // both copies and the record stay, for the next time
    PutBack putBack;
    {
        BusyPointer busy(m_dialogs);
        putBack = restoreUnfinishedSave(save, *m_saveCalls);
    }
    if (putBack.ok()) {
        removeCopy(*oldCopy, save.oldContents); // the file holds them again
        return OldContents::PutBack;
    }
    if (putBack.fileNow != UnfinishedSave::FileNow::Damaged) {
        // Replaced while the question was open: that file is left alone.
        save.fileNow = putBack.fileNow;
        return setOldContentsAside(save);
    }
    reportDiskError(putBack.code, m_state, m_dialogs, m_caption);
    return OldContents::Kept;
}

FileCommands::OldContents FileCommands::leaveFileCut(const UnfinishedSave& save,
                                                     const QString& damagedCopy,
                                                     const QString& oldCopy)
{
    FailureCode marked = FailureCode::None;
    {
        BusyPointer busy(m_dialogs);
        marked = markFileCut(save, oldCopy, *m_saveCalls);
    }
    if (marked != FailureCode::None) {
        // Not known as cut, the file would load as if whole: the record
        // stays, and the question comes again.
        reportDiskError(marked, m_state, m_dialogs, m_caption);
        return OldContents::Kept;
    }
    discardUnfinishedSave(save);
    removeCopy(damagedCopy, save.contentsNow); // the file itself holds the same
    return OldContents::LeftCut;
}

std::optional<QString> FileCommands::keepCopy(KeptCopy (*make)(const UnfinishedSave&,
                                                               const SaveCalls&),
                                              const UnfinishedSave& save)
{
    KeptCopy copy;
    {
        BusyPointer busy(m_dialogs);
        copy = make(save, *m_saveCalls);
    }
    if (!copy.ok()) {
        reportDiskError(copy.code, m_state, m_dialogs, m_caption);
        return std::nullopt;
    }
    return copy.path;
}

FileCommands::OldContents FileCommands::setOldContentsAside(const UnfinishedSave& save)
{
    const std::optional<QString> copy = keepCopy(keepOldContentsAside, save);
    if (!copy)
        return OldContents::Kept;
    const QString fileNow = save.fileNow == UnfinishedSave::FileNow::Gone
                                ? QStringLiteral("has since been moved or deleted")
                                : QStringLiteral("has since been replaced, and was left as it is");
    m_dialogs.showMessage(
        {QStringLiteral("A save of %1 was cut off before it was finished, but the file %2. Its "
                        "words from before that save were kept in %3.")
             .arg(displayedFileName(save.filePath), fileNow, displayedFileName(*copy)),
         programTitle(), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok, Answer::Ok});
    return OldContents::SetAside;
}

void FileCommands::reportCutFile(const CutFile& cut)
{
    QString text = QStringLiteral("%1 was damaged when a save of it was cut off before it was "
                                  "finished, and was left as it is: it may miss words or hold "
                                  "some twice.")
                       .arg(displayedFileName(cut.filePath));
    if (QFile::exists(cut.oldContentsCopy))
        text += QStringLiteral(" Its words from before that save are in %1.")
                    .arg(displayedFileName(cut.oldContentsCopy));
    text += QStringLiteral(" Check the words, then save the list to make the file whole again.");
    m_dialogs.showMessage(
        {text, programTitle(), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok, Answer::Ok});
}

CommandOutcome FileCommands::readIntoList(const QString& path, bool merge)
{
    // The open dialog proposes this file next, and the file dialogs of word
    // files open in its folder.
    m_openDialogFileName = path;
    m_folders.rememberFileOf(FileKind::WordFile, path);

    // A save of this file that was cut off (by another instance, since this
    // one started) is offered back before the file is read.
    bool toldCut = false;
    for (const UnfinishedSave& save : findUnfinishedSaves(path)) {
        const OldContents answered = offerOldContents(save);
        if (answered == OldContents::Kept || answered == OldContents::PutOff)
            return CommandOutcome::Ended; // not read: offered again
        toldCut = toldCut || answered == OldContents::LeftCut;
    }
    // A file kept as a cut left it is read, and said to be cut each time
    // until it is saved whole.
    const std::optional<CutFile> cut = findCutFile(path);
    if (cut && !toldCut)
        reportCutFile(*cut);

    BusyPointer busy(m_dialogs);
    if (merge) {
        m_state.isSaved = false;
    } else {
        clearList(m_state);
        m_state.isSaved = true;
    }
    QList<WordEntry> read;
    WordFileResult result = readWordFile(path, read);
    if (result.ok() && m_state.wordCount() + read.size() > maxWords)
        result = {FailureCode::MergeTooLarge};
    if (!result.ok()) {
        // A merge leaves the list as it was; a replacing load has emptied it.
        reportWordFileFailure(result, m_state, m_dialogs, m_caption);
        return CommandOutcome::Ended;
    }

    // The list is written as the file it is now tied to was read (a merge
    // ties it to the merged file too).
    m_state.encoding = result.encoding;
    if (!hasWords(m_state))
        m_state.mainList = std::move(read); // nothing to keep: take the list whole
    else
        m_state.mainList.append(read);
    announceListChanged(m_state);
    // Tied to the file once it is read: a file that could not be read is
    // tied to nothing, and is no recent file.
    setFilePath(m_state, path);
    recallLanguages(path);
    // Saving makes the cut file whole: Save is offered.
    if (cut)
        m_state.isSaved = false;

    updateCaption();
    showFirstEntry(m_state);
    return CommandOutcome::Ended;
}

void FileCommands::recallLanguages(const QString& path)
{
    // Only what the file has is brought forward: a list merged into it keeps
    // its own languages, stored for the file once it is saved there.
    const ListLanguages kept = m_languageMemory->recall(path);
    if (!kept.keepsAnything())
        return;
    setLanguages(m_state, kept);
    m_languageMemory->remember(path, kept);
}

CommandOutcome FileCommands::save()
{
    if (m_state.isSaved)
        return CommandOutcome::Kept;
    if (m_state.filePath.isEmpty())
        return saveAs();

    m_saveDialog.propose(m_state.filePath);
    BusyPointer busy(m_dialogs);
    return writeListTo(m_state.filePath) ? CommandOutcome::Ended : CommandOutcome::SaveFailed;
}

bool FileCommands::writeListTo(QString path)
{
    // A reported failure detaches the list from its file: what the file was
    // is taken before, for the tries after it.
    const bool ownFile = path == m_state.filePath;
    const TextEncoding encoding = m_state.encoding;
    WordFileResult written;
    for (;;) {
        written = writeWordFile(m_state.mainList, path, allEntries, *m_saveCalls, encoding);
        if (written.ok())
            break;
        // A text the file cannot hold wrote nothing: the list stays with the
        // file it had. Any other failure detaches it; Yes to "Disk is full.
        // Continue?" tries the same save again.
        if (!reportWordFileFailure(written, m_state, m_dialogs, m_caption))
            return false;
    }
    const bool nowUtf8 = written.encoding != encoding && ownFile;
    m_state.encoding = written.encoding;
    setFilePath(m_state, path);
    // The file holds this list now: its languages with it, whatever the
    // file was kept with before. Save As leaves the old file's as they are.
    m_languageMemory->remember(path, m_state.languages);
    if (written.folderUnsynced)
        reportUnsyncedSave(m_dialogs);
    updateCaption();
    m_state.isSaved = true;
    if (nowUtf8)
        reportNowUtf8(m_dialogs, path, m_state.mainList);
    return true;
}

CommandOutcome FileCommands::saveAs()
{
    const SaveDialog::Choice choice = m_saveDialog.choose(m_dialogs);
    if (!choice.path)
        return choice.whenCancelled();
    BusyPointer busy(m_dialogs);
    return writeListTo(*choice.path) ? CommandOutcome::Ended : CommandOutcome::SaveFailed;
}

CommandOutcome FileCommands::newList(NewAsks asks)
{
    const bool unsaved = !m_state.isSaved;
    const bool worthAsking = hasWords(m_state) || (asks == NewAsks::WhenListOrFileUnsaved &&
                                                   !m_state.filePath.isEmpty());
    if (unsaved && worthAsking &&
        !Messages::askYes(m_dialogs,
                          QStringLiteral("Do you want to delete all words without saving?"),
                          Answer::No))
        return CommandOutcome::Kept;
    clearList(m_state);
    m_state.isSaved = true;
    setFilePath(m_state, QString());
    updateCaption();
    return CommandOutcome::Ended;
}
