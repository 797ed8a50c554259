#pragma once

#include "CommandOutcome.h"

#include <QString>

#include <optional>

class Dialogs;
class FileFolders;

// The save dialog shared by Save As and Save Priority: it proposes the file
// name last chosen in it, as long as that is in the folder of word files,
// and asks before an existing file is overwritten. The folder of the path
// taken becomes the folder of word files.
class SaveDialog {
public:
    explicit SaveDialog(FileFolders& folders) : m_folders(folders) {}

    struct Choice {
        std::optional<QString> path;    // nothing when the user cancelled
        bool declinedOverwrite = false; // a No to the overwrite question came first

        // What a cancelled choice makes of its command: after a declined
        // overwrite the run ends in idle mode, else nothing happened.
        CommandOutcome whenCancelled() const
        {
            return declinedOverwrite ? CommandOutcome::Ended : CommandOutcome::Kept;
        }
    };

    // Opens the dialog, again after each No to the overwrite question, until
    // the user takes a path or cancels.
    Choice choose(Dialogs& dialogs);

    // Save proposes the open file's path for the next opening, an import the
    // imported file's name.
    void propose(const QString& fileName) { m_fileName = fileName; }
    const QString& proposedName() const { return m_fileName; }

private:
    FileFolders& m_folders;
    QString m_fileName;
};
