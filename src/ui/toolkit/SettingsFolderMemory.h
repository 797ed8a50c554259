#pragma once

#include "commands/FileFolders.h"

// The folders of the file dialogs in the program's settings (lexiprobe.conf):
// "Folders/WordFiles", "Folders/Imports" and "Folders/Exports". A folder
// whose name is not valid UTF-8 cannot be kept there as it is; it is kept
// for the run only.
class SettingsFolderMemory : public FolderMemory {
public:
    QString recall(FileKind kind) const override;
    void remember(FileKind kind, const QString& folder) override;
};
