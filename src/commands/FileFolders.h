#pragma once

#include <QString>

#include <array>

// The kinds of file the file dialogs are opened for; each kind has a folder
// of its own, so that an import from a system folder never sends the next
// Save or Load there.
enum class FileKind {
    WordFile, // Load, Save As, Save Priority
    Import,
    Export,
};

// Where the folder of each kind is kept between runs. The program keeps them
// in its settings.
class FolderMemory {
public:
    virtual ~FolderMemory() = default;
    // The folder kept for `kind`, empty when none is.
    virtual QString recall(FileKind kind) const = 0;
    virtual void remember(FileKind kind, const QString& folder) = 0;
};

// The folders the file dialogs open in: for each kind, the folder of the
// file last chosen, loaded or saved of that kind, as long as it is still
// there; the user's documents folder before that (their home folder when
// they have none).
class FileFolders {
public:
    // Folders are kept for this run only until a memory is given; then what
    // it kept from earlier runs is taken.
    void setMemory(FolderMemory& memory);
    // The documents folder the system names is looked up at each opening;
    // one set here is taken instead.
    void setDocumentsFolder(const QString& folder) { m_documents = folder; }

    QString folder(FileKind kind) const;
    // The folder of the file at `path` becomes the folder of `kind`.
    void rememberFileOf(FileKind kind, const QString& path);

    // What a dialog of `kind` proposes: the file last chosen in it when that
    // is in the kind's folder, else the folder alone (ending in a slash).
    QString proposal(FileKind kind, const QString& lastChosen) const;
    // The file `name` in the folder of `kind`.
    QString inFolder(FileKind kind, const QString& name) const;

private:
    QString documentsFolder() const;

    std::array<QString, 3> m_folders;
    FolderMemory* m_memory = nullptr;
    QString m_documents;
};
