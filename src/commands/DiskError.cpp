/*
 * Turns a failed file operation into what the user is told, through the Dialogs seam.
 * diskErrorMessage maps each FailureCode to a text and its buttons, and reportDiskError shows that
 * box under "Disk Error" and then unties the list from its file. reportWordFileFailure sorts a
 * save's result: an unstorable character or a list too large is only refused in a box, which
 * leaves state and caption alone, while every other code goes on to reportDiskError.
 * reportUnsyncedSave and reportNowUtf8 only show a box, and change no state.
 */
#include "DiskError.h"

#include "Caption.h"
#include "Version.h"
#include "model/AppState.h"
#include "model/Limits.h"
#include "wordfile/CodePage.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

// Gives the text and buttons for each disk error, and nothing for codes that are not disk errors;
// these then get no box from reportDiskError.
std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code)
{
    using B = Dialogs::Buttons;
    const auto ok = B::Ok;
    switch (code) {
    // Both name codes share one message.
    case FailureCode::BadFileName:
    case FailureCode::IllegalName:
        return DiskErrorMessage{QStringLiteral("That filename is illegal."), ok};
    case FailureCode::CannotOpen:
        return DiskErrorMessage{QStringLiteral("Can't open your file for that type of access."),
                                ok};
    case FailureCode::AlreadyOpen:
        return DiskErrorMessage{QStringLiteral("That file is already open."), ok};
    case FailureCode::DeviceIO:
        return DiskErrorMessage{QStringLiteral("The disk is full."), ok};
    case FailureCode::FileExists:
        // These two ask whether to go on: in reportWordFileFailure only a Yes answer counts as
        // going on.
        return DiskErrorMessage{QStringLiteral("File already exists. Continue?"), B::YesNoCancel};
    case FailureCode::DiskFull:
        return DiskErrorMessage{QStringLiteral("Disk is full. Continue?"), B::YesNoCancel};
    case FailureCode::DamagedFile:
        return DiskErrorMessage{
            QStringLiteral("It seems that the content of the file is ") +
                QStringLiteral("not that what it should be! ") +
                QStringLiteral("Probably there is an '' or an ENTER too many! "),
            ok};
    case FailureCode::DeviceUnavailable:
        // The only code that offers Retry; the caller decides what a Retry answer does.
        return DiskErrorMessage{QStringLiteral("That device appears to be unavailable."),
                                B::RetryCancel};
    case FailureCode::DiskNotReady:
        return DiskErrorMessage{QStringLiteral("The disk is not ready."), ok};
    case FailureCode::PathNotFound:
        return DiskErrorMessage{QStringLiteral("That path doesn't exist."), ok};
    case FailureCode::TooManyWords:
        // The limit comes from maxWords and is filled in at run time, not written into the text.
        return DiskErrorMessage{
            QStringLiteral("The file holds more words than Lexiprobe can keep (%1).").arg(maxWords),
            ok};
    case FailureCode::MergeTooLarge:
        return DiskErrorMessage{
            QStringLiteral("The two lists together would hold more than %1 words.").arg(maxWords),
            ok};
    case FailureCode::NotAFile:
        return DiskErrorMessage{
            QStringLiteral("That is not a file Lexiprobe can use: only ordinary files are read "
                           "and written, no pipes, devices or other special files."),
            ok};
    case FailureCode::FileTooLarge:
        return DiskErrorMessage{
            QStringLiteral("The file is larger than a word file can be (64 MB)."), ok};
    case FailureCode::OldContentsNotKept:
        return DiskErrorMessage{
            QStringLiteral("This file can only be written over in place, and Lexiprobe could not "
                           "first keep a copy of its old contents in its state folder. Nothing "
                           "was written."),
            ok};
    // These three return nothing, so reportDiskError neither shows a box nor touches the state for
    // them.
    case FailureCode::ListTooLarge:    // no disk failure, see reportWordFileFailure()
    case FailureCode::Unrepresentable: // reported with its place, see unstorableTextMessage()
    case FailureCode::None:
        break;
    }
    return std::nullopt;
}

namespace {

// The default button of a disk error box is its first button: Ok, Yes or Retry.
Dialogs::Answer firstButton(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return Dialogs::Answer::Ok;
    case Dialogs::Buttons::YesNo:
    case Dialogs::Buttons::YesNoCancel:
        return Dialogs::Answer::Yes;
    case Dialogs::Buttons::RetryCancel:
        return Dialogs::Answer::Retry;
    }
    // Reached only by a value outside the enum; it keeps every path returning an answer.
    return Dialogs::Answer::Ok;
}

} // namespace

std::optional<Dialogs::Answer> reportDiskError(FailureCode code, AppState& state, Dialogs& dialogs,
                                               WindowCaption& caption)
{
    // The box itself shows the normal pointer over any busy work around it.
    const std::optional<DiskErrorMessage> message = diskErrorMessage(code);
    // No message means no box, and the list stays tied to its file.
    if (!message)
        return std::nullopt;
    const Dialogs::Buttons buttons = message->buttons;
    const Dialogs::Answer answer =
        dialogs.showMessage({message->text, QStringLiteral("Disk Error"),
                             Dialogs::Icon::Exclamation, buttons, firstButton(buttons)});
    // Whatever the answer, the list is now unsaved and tied to no file, and the caption is rebuilt
    // from the emptied path so that the window shows no file name.
    state.isSaved = false;
    setFilePath(state, QString());
    caption.setCaption(captionFor(state.filePath));
    return answer;
}

// Field 0 to 6 index the names in order, so field 1 reads "first translation"; any other field,
// such as 9, reads "text". The position is printed just as the caller gives it.
QString unstorableTextMessage(int entryPosition, int field, const QString& character)
{
    static const char* const fields[] = {
        "foreign word",       "first translation", "second translation",     "third translation",
        "fourth translation", "fifth translation", "phrases and information"};
    const QString fieldName =
        field >= 0 && field < 7 ? QLatin1String(fields[field]) : QStringLiteral("text");
    // Half of a surrogate pair has no glyph: it is named, not shown.
    const bool half = character.size() == 1 && character.front().isSurrogate();
    return QStringLiteral("The %1 of entry %2 holds a character that a word file cannot store: %3.")
        .arg(fieldName)
        .arg(entryPosition)
        .arg(half ? QStringLiteral("half of a character (a lone surrogate)") : character);
}

// True only when a disk error box is answered Yes. Refusals, other answers and codes without a
// message, None among them, return false.
bool reportWordFileFailure(const WordFileResult& result, AppState& state, Dialogs& dialogs,
                           WindowCaption& caption)
{
    // Refused before anything was written: the list stays tied to its file.
    const auto refusal = [&](const QString& text) {
        dialogs.showMessage({text, programTitle(), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok,
                             Dialogs::Answer::Ok});
        return false;
    };
    switch (result.code) {
    case FailureCode::Unrepresentable:
        return refusal(unstorableTextMessage(result.entryPosition, result.field, result.character));
    case FailureCode::ListTooLarge:
        return refusal(listTooLargeMessage());
    default:
        // For None, reportDiskError shows nothing and returns no answer, which is not Yes, so the
        // result is false.
        return reportDiskError(result.code, state, dialogs, caption) == Dialogs::Answer::Yes;
    }
}

QString listTooLargeMessage()
{
    // The same text is used by reportWordFileFailure for ListTooLarge, where it is shown under the
    // program title and not as a disk error.
    return QStringLiteral("The list is too large to save: its word file would be larger than a "
                          "word file can be (64 MB), and Lexiprobe could not load it again. "
                          "Nothing was written; delete some words and save again.");
}

void reportUnsyncedSave(Dialogs& dialogs)
{
    // Unlike reportDiskError it leaves the list's state and caption alone, since the file was
    // written.
    dialogs.showMessage(
        {QStringLiteral("The file was saved, but the system did not confirm that it is safely "
                        "on the disk. Keep another copy of your words until you are sure."),
         QStringLiteral("Disk Error"), Dialogs::Icon::Exclamation, Dialogs::Buttons::Ok,
         Dialogs::Answer::Ok});
}

namespace {

// The first character of the written entries (those of priority `filter`,
// or all) that Windows-1252 has no byte for.
QString firstBeyondWindows1252(const QList<WordEntry>& list, int filter)
{
    // Entries are scanned in list order and fields in index order; the first unencodable character
    // found ends the search.
    for (const WordEntry& entry : list) {
        // With allEntries every entry is checked, matching what a save of the whole list writes.
        if (filter != allEntries && entry.priority != filter)
            continue;
        for (int field = 0; field < WordEntry::textCount; ++field) {
            const QString& text = entry.text(field);
            const qsizetype at = CodePage::firstUnencodable(text);
            // A negative position means the whole field can be encoded.
            if (at < 0)
                continue;
            // The whole character it is part of: a lone accent would name
            // nothing a user sees.
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
            finder.setPosition(at);
            // When the unencodable unit lies inside a grapheme, the start moves back to the
            // grapheme's first unit: an accent at 5 that follows its letter at 4 gives a start of
            // 4.
            const qsizetype start = finder.isAtBoundary() ? at : finder.toPreviousBoundary();
            finder.setPosition(at);
            // toNextBoundary gives -1 when no boundary follows, and then the text is taken up to
            // its end.
            const qsizetype end = finder.toNextBoundary();
            return text.mid(start, (end < 0 ? text.size() : end) - start);
        }
    }
    // Empty when every written field fits Windows-1252; reportNowUtf8 then uses its message
    // without a character.
    return {};
}

} // namespace

// Told once, on the save that turns a Windows-1252 word file into a UTF-8
// one: from then on the file is UTF-8, and later saves have nothing to tell.
void reportNowUtf8(Dialogs& dialogs, const QString& path, const QList<WordEntry>& list, int filter)
{
    // Only the file name part is shown in the message, not the folder.
    const QString name = QFileInfo(path).fileName();
    const QString beyond = firstBeyondWindows1252(list, filter);
    // Without such a character, the list's Windows-1252 bytes would have
    // read back as UTF-8. Learners meet the two encodings as the older and
    // the newer kind of word file; the help names them.
    const QString text =
        beyond.isEmpty()
            ? QStringLiteral("\"%1\" was saved as the newer kind of word file, which holds the "
                             "letters of every language: as an older word file, which holds only "
                             "Western European letters, its accented letters would read back as "
                             "other letters. Lexiprobe reads it as before; programs that read "
                             "only older word files show those letters wrongly.")
                  .arg(name)
            : QStringLiteral("\"%1\" now holds characters such as \"%2\" that an older word "
                             "file cannot store, as it holds only Western European letters, so "
                             "it was saved as the newer kind of word file, which holds the "
                             "letters of every language. Lexiprobe reads it as before; programs "
                             "that read only older word files show those characters wrongly.")
                  .arg(name, beyond);
    // Information, not a warning: the save itself succeeded.
    dialogs.showMessage({text, programTitle(), Dialogs::Icon::Information, Dialogs::Buttons::Ok,
                         Dialogs::Answer::Ok});
}
