#include "FileCommands.h"

#include "Caption.h"
#include "CommandHost.h"
#include "DiskError.h"
#include "Messages.h"
#include "model/AppState.h"
#include "ui/toolkit/Toolkit.h"

#include <QFileInfo>

using Answer = Toolkit::Answer;

FileCommands::FileCommands(AppState& state, Toolkit& toolkit, CommandHost& host)
    : m_state(state), m_toolkit(toolkit), m_host(host)
{
}

void FileCommands::updateCaption()
{
    m_host.setCaption(captionFor(m_state.filePath));
}

void FileCommands::reportFailure(const WordFileResult& result)
{
    QString word;
    if (result.code == FailureCode::Unrepresentable && result.entryPosition >= 1 &&
        result.entryPosition <= m_state.workCount)
        word = entryAt(m_state.workList, result.entryPosition).foreign;
    reportDiskError(result.code, m_state, m_toolkit, m_host, word);
}

void FileCommands::load()
{
    if (!m_state.isSaved &&
        Messages::askYes(m_toolkit, QStringLiteral("Do you want to save the old file first?"), Answer::Yes))
        return; // the user saves first and loads again

    const bool merge =
        m_state.wordCount > 0 &&
        Messages::askYes(m_toolkit, QStringLiteral("Do you want to add the already entered words to the new file?"),
                         Answer::No);

    const std::optional<QString> path = m_toolkit.chooseFileToOpen({filter, 1, openDialogFileName});
    if (!path) {
        m_host.showIdleMode();
        return;
    }
    openDialogFileName = *path;

    BusyPointer busy(m_toolkit);
    if (merge) {
        m_state.isSaved = false;
    } else {
        clearLists(m_state);
        m_state.isSaved = true;
    }
    m_state.filePath = *path;
    clearWorkList(m_state);
    WordFileResult read = readWordFile(m_state, m_state.filePath);
    if (read.ok() && m_state.wordCount + m_state.workCount > AppState::maxWords)
        read = {FailureCode::TooManyWords};
    if (!read.ok()) {
        // A merge leaves the list as it was; a replacing load has emptied it.
        clearWorkList(m_state);
        reportFailure(read);
        m_host.showIdleMode();
        return;
    }

    m_state.mainList.resize(m_state.wordCount); // spare slots are not entries
    if (m_state.wordCount == 0)
        m_state.mainList = std::move(m_state.workList); // nothing to keep: take the list whole
    else
        m_state.mainList.append(m_state.workList);
    m_state.wordCount += m_state.workCount;

    updateCaption();
    clearWorkList(m_state);
    m_host.showIdleMode();
    m_state.browsePos = m_state.wordCount >= 1 ? 1 : 0;
}

void FileCommands::save()
{
    if (!m_state.filePath.isEmpty() && !m_state.isSaved) {
        saveDialogFileName = m_state.filePath;
        BusyPointer busy(m_toolkit);
        saveFile();
    } else if (m_state.filePath.isEmpty() && !m_state.isSaved) {
        saveAsCommand();
    }
    m_host.setSaveEnabled(!m_state.isSaved);
}

bool FileCommands::writeListToOpenFile()
{
    copyMainToWork(m_state);
    const WordFileResult written = writeWordFile(m_state, m_state.filePath);
    if (!written.ok()) {
        reportFailure(written);
        return false;
    }
    clearWorkList(m_state);
    updateCaption();
    m_state.isSaved = true;
    return true;
}

void FileCommands::saveFile()
{
    if (writeListToOpenFile())
        m_host.showIdleMode();
}

std::optional<QString> FileCommands::chooseSavePath(bool& declined)
{
    declined = false;
    for (;;) {
        const std::optional<QString> path = m_toolkit.chooseFileToSave({filter, 1, saveDialogFileName});
        if (!path)
            return std::nullopt;
        saveDialogFileName = *path;
        if (!QFileInfo(*path).isFile())
            return path;
        m_toolkit.showNormalPointer();
        if (Messages::askYes(m_toolkit, QStringLiteral("Do you really want to overwrite the file?"), Answer::No))
            return path;
        declined = true; // the save dialog opens again
    }
}

void FileCommands::saveFileAs()
{
    bool declined = false;
    const std::optional<QString> path = chooseSavePath(declined);
    if (!path) {
        if (declined) // the run after a declined overwrite ends in idle mode
            m_host.showIdleMode();
        return;
    }
    BusyPointer busy(m_toolkit);
    m_state.filePath = *path;
    if (!writeListToOpenFile())
        return;
    m_toolkit.showNormalPointer();
    m_host.showIdleMode();
}

void FileCommands::saveAsCommand()
{
    saveFileAs();
    clearWorkList(m_state);
}

void FileCommands::newFromButton()
{
    newList(true);
}

void FileCommands::newFromMenu()
{
    newList(false);
}

void FileCommands::newList(bool askAlsoWithoutWords)
{
    const bool unsavedWords = !m_state.isSaved && m_state.wordCount > 0;
    const bool unsavedEmptyFile = askAlsoWithoutWords && !m_state.isSaved && m_state.wordCount == 0 &&
                                  !m_state.filePath.isEmpty();
    if ((unsavedWords || unsavedEmptyFile) &&
        !Messages::askYes(m_toolkit, QStringLiteral("Do you want to delete all words without saving?"), Answer::No))
        return;
    m_state.wordCount = 0;
    m_state.browsePos = 0;
    m_state.isSaved = true;
    m_state.filePath.clear();
    updateCaption();
    m_host.showIdleMode();
}
