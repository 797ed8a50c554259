/*
 * Carries out File > Import and File > Export for the word list. importList and importFile both
 * lead to readIntoList, which reads the file on a cancellable worker and shows a failure either as
 * a Disk Error or as a refusal. It then asks about losses and only after that replaces or extends
 * the list and reports a summary. The helpers in the anonymous namespace build that text:
 * lossLines fixes the order and wording of each kind of loss, places names where the losses sit,
 * and importSummary counts what was changed or skipped. exportList picks a path, checks the list
 * against the chosen format, encodes it and writes through saveFileSafely. m_importName,
 * m_exportName and m_imported carry state from one call to the next.
 */
#include "ImportExport.h"

#include "Caption.h"
#include "DiskError.h"
#include "FileCommands.h"
#include "FileFolders.h"
#include "Messages.h"
#include "SaveDialog.h"
#include "Version.h"
#include "formats/DelimitedText.h"
#include "formats/Import.h"
#include "formats/Kvtml.h"
#include "model/AppState.h"
#include "model/Limits.h"
#include "wordfile/FileName.h"
#include "wordfile/FileReading.h"
#include "wordfile/WordFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <utility>

using Answer = Dialogs::Answer;

namespace {

// Indexed by the field number that firstZeroCharacter and encodeKvtml report, so that a refusal
// can name the field; it holds one name for each of WordEntry::textCount texts.
const char* const fieldNames[WordEntry::textCount] = {"foreign word",
                                                      "first translation",
                                                      "second translation",
                                                      "third translation",
                                                      "fourth translation",
                                                      "fifth translation",
                                                      "phrases"};

// How many places a message names before it stops.
constexpr int namedPlaces = 5;

// One kind of loss with its wording. `many` takes the count through %1 and `one` takes none.
// `consequence` is added only when lossLinesOf is asked for consequences.
struct LossLine {
    ImportLoss::Kind kind;
    QString one;  // "1 entry holds ..."
    QString many; // "%1 entries hold ..."
    QString consequence;
};

// The kinds of loss in the order the question names them.
const QList<LossLine>& lossLines()
{
    // Built once from maxTextLength and appended to both TooLong sentences, giving "1 entry has a
    // text longer than N characters".
    static const QString tooLong =
        QStringLiteral(" a text longer than %1 characters").arg(maxTextLength);
    // A function-local static, built on the first call and shared after that. The order of this
    // list is the order in which the question and the refusal name the kinds, whatever order the
    // losses arrive in.
    static const QList<LossLine> lines{
        {ImportLoss::Kind::Unstorable,
         QStringLiteral("1 entry holds double quotes, which a word file cannot store"),
         QStringLiteral("%1 entries hold double quotes, which a word file cannot store"),
         QStringLiteral("The double quotes will be left out.")},
        {ImportLoss::Kind::ExtraTranslation,
         QStringLiteral("1 entry has more than five translations"),
         QStringLiteral("%1 entries have more than five translations"),
         QStringLiteral("The translations after the fifth will be left out.")},
        {ImportLoss::Kind::TooLong, QStringLiteral("1 entry has") + tooLong,
         QStringLiteral("%1 entries have") + tooLong,
         QStringLiteral("Such a text will be cut there.")},
        {ImportLoss::Kind::UnstorableRow,
         QStringLiteral("1 entry holds only double quotes as its words"),
         QStringLiteral("%1 entries hold only double quotes as their words"),
         QStringLiteral("They will be skipped.")},
        {ImportLoss::Kind::UnreadableRow, QStringLiteral("1 entry cannot be read"),
         QStringLiteral("%1 entries cannot be read"), QStringLiteral("They will be skipped.")},
    };
    return lines;
}

// "entries 2, 7, 9" or "lines 5, 12, ..." for the losses of one kind.
QString places(const QList<const ImportLoss*>& losses, int firstPosition)
{
    // A loss with entry 0 stands for a row that never became an entry, so it is named by its file
    // line. The first loss decides this for the whole group, and `losses` must not be empty;
    // lossLinesOf never passes an empty group.
    const bool skipped = losses.first()->entry == 0;
    QStringList names;
    for (const ImportLoss* loss : losses) {
        // Stops after namedPlaces numbers and adds an ellipsis, so seven losses print five numbers
        // and then "…".
        if (names.size() == namedPlaces) {
            names << QStringLiteral("…");
            break;
        }
        // Entries are numbered from firstPosition, the count of words already in the list: a loss
        // at entry 2 of a file merged after 10 words reads "entry 12".
        names << QString::number(skipped ? loss->line : firstPosition + loss->entry);
    }
    // The noun follows the number of losses, not the number of places printed.
    const QString noun =
        skipped ? (losses.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                : (losses.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    return noun + QLatin1Char(' ') + names.join(QStringLiteral(", "));
}

// One line for each kind of loss: "\n• 2 entries hold ... (entries 4, 5). ..."
// One line a kind of loss; with `consequences`, each says what an import
// without them does.
QString lossLinesOf(const QList<ImportLoss>& losses, int firstPosition, bool consequences = true)
{
    QString text;
    for (const LossLine& line : lossLines()) {
        // Pointers into `losses`, which stay valid only while that list is left unchanged during
        // this call.
        QList<const ImportLoss*> ofKind;
        for (const ImportLoss& loss : losses)
            if (loss.kind == line.kind)
                ofKind << &loss;
        // A kind with no loss adds no line.
        if (ofKind.isEmpty())
            continue;
        // Three ExtraTranslation losses give "3 entries have more than five translations".
        const QString count = ofKind.size() == 1 ? line.one : line.many.arg(ofKind.size());
        text += QStringLiteral("\n• %1 (%2).").arg(count, places(ofKind, firstPosition));
        if (consequences)
            text += QLatin1Char(' ') + line.consequence;
    }
    return text;
}

// Asked in readIntoList with No as the default. firstPosition moves the entry numbers past the
// words already in a merged list.
QString lossQuestion(const QString& fileName, const QList<ImportLoss>& losses, int firstPosition)
{
    return QStringLiteral("Not everything in \"%1\" can be taken into the list as it is:\n")
               .arg(fileName) +
           lossLinesOf(losses, firstPosition) +
           QStringLiteral("\n\nDo you want to import the file without them?");
}

// "1 entry", "3 empty rows".
QString counted(qsizetype count, const char* one, const char* many)
{
    // The singular is used only for exactly 1, so 0 reads "0 entries".
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? one : many);
}

// Counts the losses of one kind; importSummary uses these counts to leave out the clauses whose
// count is zero.
qsizetype countOf(const QList<ImportLoss>& losses, ImportLoss::Kind kind)
{
    return std::count_if(losses.cbegin(), losses.cend(),
                         [kind](const ImportLoss& loss) { return loss.kind == kind; });
}

// What an import brought in: how many entries from which file, what was
// changed on the way and what was skipped.
QString importSummary(const QString& fileName, const ImportResult& result, int wordsBefore)
{
    using Kind = ImportLoss::Kind;
    // A merge of 3 entries into a list of 12 words reads "3 entries from "x.kvtml" were added
    // after the 12 words already in the list."; a replacing import passes wordsBefore 0 and gets
    // the shorter sentence.
    const qsizetype count = result.entries.size();
    QString text = wordsBefore > 0
                       ? QStringLiteral("%1 from \"%2\" %3 added after the %4 already in the list.")
                             .arg(counted(count, "entry", "entries"), fileName,
                                  count == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                                  counted(wordsBefore, "word", "words"))
                       : QStringLiteral("%1 imported from \"%2\".")
                             .arg(counted(count, "entry was", "entries were"), fileName);

    // Kinds whose entries came in altered; each clause appears only when its count is non-zero.
    QStringList changed;
    if (const qsizetype n = countOf(result.losses, Kind::Unstorable))
        changed << QStringLiteral("double quotes left out of %1")
                       .arg(counted(n, "entry", "entries"));
    if (const qsizetype n = countOf(result.losses, Kind::ExtraTranslation))
        changed << QStringLiteral("translations after the fifth left out of %1")
                       .arg(counted(n, "entry", "entries"));
    if (const qsizetype n = countOf(result.losses, Kind::TooLong))
        changed << QStringLiteral("texts cut at %1 characters in %2")
                       .arg(maxTextLength)
                       .arg(counted(n, "entry", "entries"));
    if (!changed.isEmpty())
        text +=
            QStringLiteral("\nChanged: ") + changed.join(QStringLiteral("; ")) + QLatin1Char('.');

    // Skipped rows: empty rows come from result.emptyRows, which were never put as a question, and
    // the rest come from the row-level losses.
    QStringList skipped;
    if (result.emptyRows > 0)
        skipped << counted(result.emptyRows, "empty row", "empty rows");
    if (const qsizetype n = countOf(result.losses, Kind::UnstorableRow))
        skipped << counted(n, "entry", "entries") +
                       QStringLiteral(" holding only double quotes as words");
    if (const qsizetype n = countOf(result.losses, Kind::UnreadableRow))
        skipped << counted(n, "entry that cannot be read", "entries that cannot be read");
    if (!skipped.isEmpty())
        text +=
            QStringLiteral("\nSkipped: ") + skipped.join(QStringLiteral("; ")) + QLatin1Char('.');
    return text;
}

// The name Save proposes for an imported list: the imported file's with the
// word file's ending, in the folder of word files rather than the imported
// file's (which may be a system folder of shared lists). A word file
// imported from that folder gets the folder alone, so that Enter never aims
// at the file it came from.
QString wordFileNameFor(const QString& importedPath, const FileFolders& folders)
{
    // completeBaseName drops only the last suffix, so "list.de.kvtml" is proposed as
    // "list.de.dat".
    const QFileInfo imported(importedPath);
    const QString proposed =
        folders.inFolder(FileKind::WordFile, imported.completeBaseName() + QStringLiteral(".dat"));
    // The paths are compared as absolute paths: importing "words.dat" from the word file folder
    // would otherwise propose the very file it came from.
    return proposed == imported.absoluteFilePath() ? folders.inFolder(FileKind::WordFile, {})
                                                   : proposed;
}

// A failure of reading the file itself (it is not there, cannot be opened
// or read, is no ordinary file or is too large), reported as Load reports
// it, in a Disk Error box; anything else is about what the file holds.
bool isReadFailure(FailureCode code)
{
    // These five codes are about what the file holds and are shown as refusals; any other code
    // counts as a read failure only when diskErrorMessage has a text for it.
    switch (code) {
    case FailureCode::DamagedFile:
    case FailureCode::TooManyWords:
    case FailureCode::MergeTooLarge:
    case FailureCode::Unrepresentable:
    case FailureCode::ListTooLarge:
        return false;
    default:
        return diskErrorMessage(code).has_value();
    }
}

QString failureText(const ImportResult& result, const QString& fileName)
{
    if (result.code == FailureCode::DamagedFile && result.line > 0)
        return QStringLiteral("\"%1\" cannot be imported: line %2, column %3: %4.")
            .arg(fileName)
            .arg(result.line)
            .arg(result.column)
            .arg(result.reason);
    if (result.code == FailureCode::DamagedFile && !result.reason.isEmpty())
        return QStringLiteral("\"%1\" cannot be imported: %2.").arg(fileName, result.reason);
    // Without a reader's own reason, the text names maxWords as the list's bound.
    if (result.code == FailureCode::TooManyWords)
        return result.reason.isEmpty()
                   // A reader's own bound on what it takes in, empty entries included.
                   ? QStringLiteral("\"%1\" cannot be imported: it holds too many entries, "
                                    "empty ones included, for Lexiprobe to read (a list keeps "
                                    "at most %2 words).")
                         .arg(fileName)
                         .arg(maxWords)
                   : QStringLiteral("\"%1\" cannot be imported: %2.").arg(fileName, result.reason);
    // Disk errors use their shared text, which this function does not add the file name to.
    if (const std::optional<DiskErrorMessage> message = diskErrorMessage(result.code))
        return message->text;
    return QStringLiteral("\"%1\" cannot be imported.").arg(fileName);
}

// importList selects index 0, the filter that shows every readable kind at once.
QList<Dialogs::FileFilter> importFilters()
{
    return {{QStringLiteral("Word Lists (*.kvtml *.csv *.tsv *.txt *.dat)"),
             QStringLiteral("*.kvtml *.csv *.tsv *.txt *.dat")},
            {QStringLiteral("KVTML Files (*.kvtml)"), QStringLiteral("*.kvtml")},
            {QStringLiteral("CSV and Text Files (*.csv *.tsv *.txt)"),
             QStringLiteral("*.csv *.tsv *.txt")},
            {QStringLiteral("Data Files (*.dat)"), QStringLiteral("*.dat")},
            {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
}

// The order matters: exportList selects index 1 for a proposal ending in .csv and index 0
// otherwise.
QList<Dialogs::FileFilter> exportFilters()
{
    return {{QStringLiteral("KVTML Files (*.kvtml)"), QStringLiteral("*.kvtml")},
            {QStringLiteral("CSV Files (*.csv)"), QStringLiteral("*.csv")}};
}

// Case-insensitive, so "A.CSV" counts; any other name, the empty one included, means KVTML.
bool isCsvName(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

} // namespace

// Only references are kept, so each object passed in must outlive this one.
ImportExport::ImportExport(AppState& state, Dialogs& dialogs, WindowCaption& caption,
                           SaveDialog& saveDialog, FileFolders& folders)
    : m_state(state), m_dialogs(dialogs), m_caption(caption), m_saveDialog(saveDialog),
      m_folders(folders)
{
}

// Titled "Disk Error", as Load titles its read failures.
void ImportExport::showProblem(const QString& text)
{
    m_dialogs.showMessage({text, QStringLiteral("Disk Error"), Dialogs::Icon::Exclamation,
                           Dialogs::Buttons::Ok, Answer::Ok});
}

// Titled with the program title, for failures about what the file holds.
void ImportExport::showRefusal(const QString& text)
{
    m_dialogs.showMessage(
        {text, programTitle(), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok, Answer::Ok});
}

CommandOutcome ImportExport::importList(const std::optional<QString>& chosen)
{
    // `merge` says whether the file's words are added to the list rather than replacing it.
    const auto [saveFirst, merge] = askBeforeReading(m_state, m_dialogs);
    if (saveFirst)
        return CommandOutcome::Kept; // the user saves first and imports again

    // A given path skips the dialog; otherwise the dialog proposes the last file chosen for
    // import, in the import folder.
    const std::optional<QString> path =
        chosen ? chosen
               : m_dialogs.chooseFileToOpen({importFilters(), 0,
                                             m_folders.proposal(FileKind::Import, m_importName),
                                             QStringLiteral("Import")});
    // A cancelled dialog ends the command with the list untouched.
    if (!path)
        return CommandOutcome::Ended;
    return readIntoList(*path, merge);
}

CommandOutcome ImportExport::importFile(const QString& path)
{
    // A command-line import always replaces the list and asks nothing beforehand.
    return readIntoList(path, false);
}

std::optional<QString> ImportExport::takeImported()
{
    // Returns the path and clears it, so a second call gives nullopt until the next import changes
    // the list.
    return std::exchange(m_imported, std::nullopt);
}

CommandOutcome ImportExport::readIntoList(const QString& path, bool merge)
{
    // Remembered before reading, so even a failed or cancelled import proposes this file next
    // time.
    m_importName = path;
    m_folders.rememberFileOf(FileKind::Import, path);
    BusyPointer busy(m_dialogs);
    const QString fileName = QFileInfo(path).fileName();
    // Read on a worker: the read owns its result, which a Cancel leaves to
    // nobody, so the list stays exactly as it was.
    auto read = std::make_shared<ImportResult>();
    // The lambda holds its own copy of the shared pointer, so a worker that finishes after a
    // Cancel still writes into live memory. The `::` prefix calls the free importFile, not this
    // class's member of the same name.
    if (!m_dialogs.runCancellable(
            {QStringLiteral("Import"), QStringLiteral("Reading \"%1\"…").arg(fileName)},
            [path, read] { *read = ::importFile(path); }))
        return CommandOutcome::Ended;
    // Taken out of the shared result only once the read has finished and was not cancelled.
    ImportResult result = std::move(*read);

    // A list of maxWords - 10 words merged with 11 read entries goes over the bound and is turned
    // into a MergeTooLarge refusal.
    if (result.ok() && merge && m_state.wordCount() + result.entries.size() > maxWords)
        result.code = FailureCode::MergeTooLarge;
    if (!result.ok()) {
        // Read failures go to the Disk Error box; anything about the content goes to a refusal
        // under the program title.
        if (isReadFailure(result.code))
            showProblem(failureText(result, fileName));
        else
            showRefusal(failureText(result, fileName));
        return CommandOutcome::Ended;
    }
    // The read succeeded but kept nothing; losses, if any, explain why, listed without
    // consequences and numbered from 0.
    if (result.entries.isEmpty()) {
        // Nothing to ask about: say why nothing comes in.
        showRefusal(
            result.losses.isEmpty()
                ? QStringLiteral("\"%1\" holds no words to import.").arg(fileName)
                : QStringLiteral("\"%1\" holds no words that the list can take:\n").arg(fileName) +
                      lossLinesOf(result.losses, 0, false) +
                      QStringLiteral("\n\nNothing was imported."));
        return CommandOutcome::Ended;
    }
    // Serves both as the offset for entry numbers in the question and as the "already in the list"
    // count in the summary.
    const int wordsBefore = merge ? m_state.wordCount() : 0;
    // The question comes before any change, so a No leaves the list, its file and its languages
    // exactly as they were.
    if (!result.losses.isEmpty() &&
        !Messages::askYes(m_dialogs, lossQuestion(fileName, result.losses, wordsBefore),
                          Answer::No))
        return CommandOutcome::Ended;

    // Built before the entries are moved into the list, because the move would leave
    // result.entries empty and the count at 0.
    const QString summary = importSummary(fileName, result, wordsBefore);
    if (merge)
        m_state.mainList.append(result.entries);
    else {
        // The list is cleared before the read entries take its place.
        clearList(m_state);
        m_state.mainList = std::move(result.entries);
    }
    announceListChanged(m_state);
    // The file's languages and title become the list's; words added to a
    // list keep the languages and the title it has, if it has any.
    ListLanguages languages = result.languages;
    // The list's languages win only in a merge and only when they are known. The title is settled
    // separately, so a merge can keep the list's title while taking the file's languages, or the
    // other way round.
    if (merge && m_state.languages.known())
        languages = m_state.languages;
    if (merge && !m_state.languages.title.isEmpty())
        languages.title = m_state.languages.title;
    else
        languages.title = result.languages.title;
    setLanguages(m_state, languages);
    // Tied to no file: the next Save asks for a word file's name, and
    // proposes the imported file's beside it.
    setFilePath(m_state, QString());
    // Marked unsaved even in a merge, since the words now differ from any file.
    m_state.isSaved = false;
    m_caption.setCaption(captionFor(m_state.filePath));
    // Proposed in the Save dialog so that the next Save starts from a word file name and never
    // from the imported file.
    m_saveDialog.propose(wordFileNameFor(path, m_folders));
    // Read back once through takeImported.
    m_imported = path;
    // Shown before the summary box, so the list is on screen while the summary is read.
    showFirstEntry(m_state);
    m_dialogs.showMessage(
        {summary, programTitle(), Dialogs::Icon::Information, Dialogs::Buttons::Ok, Answer::Ok});
    return CommandOutcome::Ended;
}

QString ImportExport::proposedExportName() const
{
    // The list's file, or the word file Save proposes for a list tied to
    // none (an imported one); without either, the folder alone.
    const QString listFile =
        m_state.filePath.isEmpty() ? m_saveDialog.proposedName() : m_state.filePath;
    const QString base = QFileInfo(listFile).completeBaseName();
    if (base.isEmpty())
        return m_folders.inFolder(FileKind::Export, {});
    // The ending follows the last export: after exporting to "a.CSV", a list "words.dat" proposes
    // "words.csv"; with no earlier export it proposes ".kvtml".
    return m_folders.inFolder(
        FileKind::Export,
        base + (isCsvName(m_exportName) ? QStringLiteral(".csv") : QStringLiteral(".kvtml")));
}

CommandOutcome ImportExport::exportList()
{
    // An empty list exports nothing and opens no dialog.
    if (!hasWords(m_state))
        return CommandOutcome::Kept;

    std::optional<QString> path;
    QString proposed = proposedExportName();
    // Repeats until the user cancels, names something that is not an existing file, or agrees to
    // overwrite one.
    for (;;) {
        path = m_dialogs.chooseFileToSave(
            {exportFilters(), isCsvName(proposed) ? 1 : 0, proposed, QStringLiteral("Export")});
        if (!path)
            return CommandOutcome::Kept;
        // The name and folder are remembered even when the overwrite is then declined.
        m_exportName = *path;
        m_folders.rememberFileOf(FileKind::Export, *path);
        proposed = *path; // No to overwriting opens the dialog again on that name
        if (!QFileInfo(*path).isFile() ||
            Messages::askYes(m_dialogs, QStringLiteral("Do you really want to overwrite the file?"),
                             Answer::No))
            break;
    }

    BusyPointer busy(m_dialogs);
    QByteArray bytes;
    if (isCsvName(*path)) {
        // entryPosition counts from 1, so 0 means no U+0000 was found; only CSV is checked for it.
        if (const CsvObstacle zero = firstZeroCharacter(m_state.mainList); zero.entryPosition > 0) {
            showRefusal(QStringLiteral("The %1 of entry %2 holds a character that a CSV file "
                                       "cannot store: U+0000.")
                            .arg(QString::fromUtf8(fieldNames[zero.field]))
                            .arg(zero.entryPosition));
            return CommandOutcome::Kept;
        }
        bytes = encodeCsv(m_state.mainList);
    } else {
        // Counts priorities outside 1 to 5 and keeps the 1-based position of the first: priorities
        // 0, 3, 7 give outOfRange 2 and first 1.
        int outOfRange = 0;
        int first = 0;
        for (int i = 0; i < m_state.wordCount(); ++i) {
            const qint16 priority = m_state.mainList[i].priority;
            if (priority < 1 || priority > 5) {
                // The post-increment tests the count as it was, so `first` is set only for the
                // first priority out of range.
                if (outOfRange++ == 0)
                    first = i + 1;
            }
        }
        if (outOfRange > 0 &&
            !Messages::askYes(
                m_dialogs,
                QStringLiteral("%1 of the words (the first is entry %2) have a priority outside 1 "
                               "to 5, which a KVTML file cannot keep; they will be written with "
                               "the nearest of them. Do you want to export the list anyway?")
                    .arg(outOfRange)
                    .arg(first),
                Answer::No))
            return CommandOutcome::Kept;
        // An imported list's title goes back out with it.
        const QString title = m_state.languages.title.isEmpty()
                                  ? QFileInfo(*path).completeBaseName()
                                  : m_state.languages.title;
        // Fails on the first character KVTML cannot hold and reports its field, entry and
        // character.
        KvtmlEncoding kvtml = encodeKvtml(m_state.mainList, title, m_state.languages);
        if (!kvtml.ok()) {
            // The code point is printed in upper-case hex and padded to at least four digits, so
            // 0xB reads "U+000B".
            showRefusal(QStringLiteral("The %1 of entry %2 holds a character that a KVTML file "
                                       "cannot store: U+%3.")
                            .arg(QString::fromUtf8(fieldNames[kvtml.field]))
                            .arg(kvtml.entryPosition)
                            .arg(QString::number(kvtml.character.at(0).unicode(), 16)
                                     .toUpper()
                                     .rightJustified(4, QLatin1Char('0'))));
            return CommandOutcome::Kept;
        }
        bytes = std::move(kvtml.bytes);
    }

    // Goes through *m_saveCalls, which setSaveCalls can replace.
    const SaveOutcome saved = saveFileSafely(*path, bytes, *m_saveCalls);
    if (!saved.ok()) {
        // A fresh ImportResult with only the code set, so failureText gives the disk text or the
        // plain sentence.
        ImportResult failed;
        failed.code = saved.code;
        showProblem(failureText(failed, QFileInfo(*path).fileName()));
        return CommandOutcome::Kept;
    }
    // A write that succeeded but reports folderUnsynced gets its own report before the
    // confirmation.
    if (saved.folderUnsynced)
        reportUnsyncedSave(m_dialogs);
    // Export leaves filePath, isSaved and the caption as they were; every path out of the function
    // returns Kept.
    m_dialogs.showMessage({QStringLiteral("%1 exported to \"%2\".")
                               .arg(counted(m_state.wordCount(), "entry was", "entries were"),
                                    displayedFileName(QFileInfo(*path).fileName())),
                           programTitle(), Dialogs::Icon::Information, Dialogs::Buttons::Ok,
                           Answer::Ok});
    return CommandOutcome::Kept;
}

bool holdsOtherThanWordFile(const QString& path)
{
    // A word file's first record, or enough of it.
    const FileContents start = readFileStart(path, 4096);
    // A file that cannot be read or is empty gives false, so it is left to Load; only a readable,
    // non-empty start that does not look like a word file gives true.
    return start.ok() && !start.bytes.isEmpty() && !looksLikeWordFile(start.bytes);
}
