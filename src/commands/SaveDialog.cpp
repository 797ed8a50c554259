/*
 * Asks for the name of a word file to save under, opening the save dialog again until the user
 * cancels, names a path that is not an existing file, or agrees to overwrite one. Each name chosen
 * becomes the next proposal, and its folder is remembered as the word file folder.
 */
#include "SaveDialog.h"

#include "Dialogs.h"
#include "FileFolders.h"
#include "Messages.h"

#include <QFileInfo>

SaveDialog::Choice SaveDialog::choose(Dialogs& dialogs)
{
    Choice choice;
    for (;;) {
        choice.path = dialogs.chooseFileToSave(
            {Messages::wordFileFilters(), 0, m_folders.proposal(FileKind::WordFile, m_fileName)});
        if (!choice.path)
            return choice;
        m_fileName = *choice.path;
        m_folders.rememberFileOf(FileKind::WordFile, *choice.path);
        if (!QFileInfo(*choice.path).isFile())
            return choice;
        if (Messages::askYes(dialogs, QStringLiteral("Do you really want to overwrite the file?"),
                             Dialogs::Answer::No))
            return choice;
        // Stays set through later rounds, so a Cancel after a declined overwrite returns an empty
        // path still marked as declined.
        choice.declinedOverwrite = true; // the dialog opens again
    }
}
