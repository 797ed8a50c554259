#pragma once

#include "CommandOutcome.h"

#include <QString>

#include <optional>

class Dialogs;

// The save dialog shared by Save As and Save Priority: it proposes the file
// name last chosen in it and asks before an existing file is overwritten.
class SaveDialog {
public:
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

    // Save proposes the open file's path for the next opening.
    void propose(const QString& fileName) { m_fileName = fileName; }
    const QString& proposedName() const { return m_fileName; }

private:
    QString m_fileName;
};
