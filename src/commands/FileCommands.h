#pragma once

#include "CommandOutcome.h"
#include "FileFolders.h"
#include "LanguageMemory.h"
#include "SaveDialog.h"
#include "wordfile/SafeSave.h"

#include <QString>

#include <optional>

struct AppState;
struct CutFile;
struct KeptCopy;
struct UnfinishedSave;
class Dialogs;
class WindowCaption;

// When New asks "Do you want to delete all words without saving?".
enum class NewAsks {
    WhenWordsUnsaved,      // File > New: only unsaved words are worth a question
    WhenListOrFileUnsaved, // the New button: also a file whose words were all deleted
};

// Load's questions before a list is read, asked by Import too: whether to
// stop so that the list in memory can be saved first (only a list that could
// be saved is worth asking about), and whether to add the words in memory to
// the ones read.
struct BeforeReading {
    bool saveFirst = false;
    bool merge = false;
};
BeforeReading askBeforeReading(const AppState& state, Dialogs& dialogs);

// Load, Save, Save As and New: they tie the open list to word files and keep
// filePath, isSaved and the caption up to date. Questions, dialogs and the
// busy pointer go through the dialog seam; every failure is reported. Each
// returns what became of it; the window's face is the caller's business.
class FileCommands {
public:
    FileCommands(AppState& state, Dialogs& dialogs, WindowCaption& caption);

    // Load: its questions, then the open dialog, unless `chosen` names the
    // file already (a recent file).
    CommandOutcome load(const std::optional<QString>& chosen = std::nullopt);
    // Reads the word file at `path` into the empty list when that takes no
    // question and no message (the file reads whole, no cut-off save of it
    // is waiting); false leaves everything as it was, for open() to do it
    // with its questions and reports.
    bool openWithoutQuestions(const QString& path);
    // Opens the word file at `path` as Load opens the file chosen in its
    // dialog into a list it replaces, without a question: for a file named
    // when the program starts, with nothing in memory to lose. Failures are
    // reported as Load reports them.
    CommandOutcome open(const QString& path);
    CommandOutcome save();
    CommandOutcome saveAs();
    CommandOutcome newList(NewAsks asks);

    // At start: each save that was cut off and left its file damaged is
    // reported, and its old contents offered back into the file; the first
    // file put back is opened when no list is open. Ended when one was. A
    // question the user cancels is asked again at the next start.
    CommandOutcome offerUnfinishedSaves();

    // Save Priority shares the save dialog and its proposed name.
    SaveDialog& saveDialog() { return m_saveDialog; }
    // The folders every file dialog of the program opens in.
    FileFolders& folders() { return m_folders; }

    // The system calls saving goes through; tests make them fail.
    void setSaveCalls(const SaveCalls& calls) { m_saveCalls = &calls; }

    // Where the languages of the word files are kept: a file read takes
    // its languages from there, and a file written has the list's kept
    // there. Nothing is kept until one is given.
    void setLanguageMemory(LanguageMemory& memory) { m_languageMemory = &memory; }
    LanguageMemory& languageMemory() { return *m_languageMemory; }

private:
    // Load's reading step: the list emptied (or kept, to merge), the file
    // read and reported on, the caption set.
    CommandOutcome readIntoList(const QString& path, bool merge);
    // Asks whether the old contents of a cut-off save go back into its file,
    // after a copy of what the file holds now is made; for a file replaced
    // or gone since, keeps them in a copy and says so.
    enum class OldContents {
        PutBack,
        LeftCut,  // the user kept the file as it is: they went into a copy beside it
        SetAside, // the file was replaced: they went into a copy beside it
        PutOff,   // the user cancelled: offered again later
        Kept,     // a failure was reported; offered again later
    };
    OldContents offerOldContents(UnfinishedSave save);
    // No to the question: the file stays as the cut left it, known as cut.
    OldContents leaveFileCut(const UnfinishedSave& save, const QString& damagedCopy,
                             const QString& oldCopy);
    // Load's word on a file known to be cut.
    void reportCutFile(const CutFile& cut);
    OldContents setOldContentsAside(const UnfinishedSave& save);
    // Makes a copy under the busy pointer: its path, or nothing when it
    // failed, which is reported.
    std::optional<QString> keepCopy(KeptCopy (*make)(const UnfinishedSave&, const SaveCalls&),
                                    const UnfinishedSave& save);
    // Writes mainList to `path`, which becomes filePath once it is written;
    // a failure is reported and gives false. `path` is a copy: a reported
    // failure empties filePath, and Yes to "Disk is full. Continue?" writes
    // to the same path again.
    bool writeListTo(QString path);
    // The list is tied to the word file at `path` it was read from: it takes
    // the languages kept for the file, if any (a list merged into the file
    // keeps its own otherwise), and the file becomes the most recent one.
    void recallLanguages(const QString& path);
    void updateCaption();

    AppState& m_state;
    Dialogs& m_dialogs;
    WindowCaption& m_caption;
    FileFolders m_folders;
    QString m_openDialogFileName; // the open dialog proposes the file it last chose
    SaveDialog m_saveDialog{m_folders};
    const SaveCalls* m_saveCalls = &SaveCalls::system();
    LanguageMemory* m_languageMemory = &LanguageMemory::none();
};
