#include "DiskError.h"

#include "Caption.h"
#include "model/AppState.h"

std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code, const QString& word)
{
    using B = Dialogs::Buttons;
    const auto ok = B::Ok;
    switch (code) {
    case FailureCode::BadFileName:
    case FailureCode::IllegalName: return DiskErrorMessage{QStringLiteral("That filename is illegal."), ok};
    case FailureCode::CannotOpen:
        return DiskErrorMessage{QStringLiteral("Can't open your file for that type of access."), ok};
    case FailureCode::AlreadyOpen: return DiskErrorMessage{QStringLiteral("That file is already open."), ok};
    case FailureCode::DeviceIO: return DiskErrorMessage{QStringLiteral("The disk is full."), ok};
    case FailureCode::FileExists:
        return DiskErrorMessage{QStringLiteral("File already exists. Continue?"), B::YesNoCancel};
    case FailureCode::DiskFull:
        return DiskErrorMessage{QStringLiteral("Disk is full. Continue?"), B::YesNoCancel};
    case FailureCode::DamagedFile:
        return DiskErrorMessage{QStringLiteral("It seems that the content of the file is ") +
                                    QStringLiteral("not that what it should be! ") +
                                    QStringLiteral("Probably there is an '' or an ENTER too many! "),
                                ok};
    case FailureCode::DeviceUnavailable:
        return DiskErrorMessage{QStringLiteral("That device appears to be unavailable."),
                                B::RetryCancel};
    case FailureCode::DiskNotReady: return DiskErrorMessage{QStringLiteral("The disk is not ready."), ok};
    case FailureCode::PathNotFound: return DiskErrorMessage{QStringLiteral("That path doesn't exist."), ok};
    case FailureCode::TooManyWords:
        return DiskErrorMessage{QStringLiteral("The file holds more words than Lexiprobe can keep (32767)."), ok};
    case FailureCode::Unrepresentable:
        return DiskErrorMessage{
            QStringLiteral("The word \"%1\" holds a double quote or a character that a word file "
                           "cannot store. Nothing was saved; please correct the word first.")
                .arg(word),
            ok};
    case FailureCode::None: break;
    }
    return std::nullopt;
}

namespace {

DiskErrorAnswer classify(Dialogs::Answer answer)
{
    switch (answer) {
    case Dialogs::Answer::Ok:
    case Dialogs::Answer::Retry: return DiskErrorAnswer::OkOrRetry;
    case Dialogs::Answer::Ignore: return DiskErrorAnswer::Ignore;
    case Dialogs::Answer::Cancel:
    case Dialogs::Answer::Abort: return DiskErrorAnswer::CancelOrAbort;
    case Dialogs::Answer::Yes:
    case Dialogs::Answer::No: break;
    }
    return DiskErrorAnswer::Other;
}

Dialogs::Answer firstButton(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::Ok: return Dialogs::Answer::Ok;
    case Dialogs::Buttons::YesNo:
    case Dialogs::Buttons::YesNoCancel: return Dialogs::Answer::Yes;
    case Dialogs::Buttons::RetryCancel: return Dialogs::Answer::Retry;
    }
    return Dialogs::Answer::Ok;
}

} // namespace

DiskErrorAnswer reportDiskError(FailureCode code, AppState& state, Dialogs& dialogs, WindowCaption& caption,
                                const QString& word)
{
    // The box itself shows the normal pointer over any busy work around it.
    const std::optional<DiskErrorMessage> message = diskErrorMessage(code, word);
    if (!message)
        return DiskErrorAnswer::Other;
    const Dialogs::Buttons buttons = message->buttons;
    const Dialogs::Answer answer = dialogs.showMessage(
        {message->text, QStringLiteral("Disk Error"), Dialogs::Icon::Exclamation, buttons, firstButton(buttons)});
    state.isSaved = false;
    state.filePath.clear();
    caption.setCaption(captionFor(state.filePath));
    return classify(answer);
}

DiskErrorAnswer reportWordFileFailure(const WordFileResult& result, const QList<WordEntry>& written,
                                      AppState& state, Dialogs& dialogs, WindowCaption& caption)
{
    QString word;
    if (result.code == FailureCode::Unrepresentable && result.entryPosition >= 1 &&
        result.entryPosition <= written.size())
        word = entryAt(written, result.entryPosition).foreign;
    return reportDiskError(result.code, state, dialogs, caption, word);
}
