#include "DiskError.h"

#include "Caption.h"
#include "CommandHost.h"
#include "model/AppState.h"
#include "ui/toolkit/Toolkit.h"

std::optional<DiskErrorMessage> diskErrorMessage(FailureCode code, const QString& word)
{
    using B = Toolkit::Buttons;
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

int classify(Toolkit::Answer answer)
{
    switch (answer) {
    case Toolkit::Answer::Ok:
    case Toolkit::Answer::Retry: return 0;
    case Toolkit::Answer::Ignore: return 1;
    case Toolkit::Answer::Cancel:
    case Toolkit::Answer::Abort: return 2;
    case Toolkit::Answer::Yes:
    case Toolkit::Answer::No: break;
    }
    return 3;
}

Toolkit::Answer firstButton(Toolkit::Buttons buttons)
{
    switch (buttons) {
    case Toolkit::Buttons::Ok: return Toolkit::Answer::Ok;
    case Toolkit::Buttons::YesNo:
    case Toolkit::Buttons::YesNoCancel: return Toolkit::Answer::Yes;
    case Toolkit::Buttons::RetryCancel: return Toolkit::Answer::Retry;
    }
    return Toolkit::Answer::Ok;
}

} // namespace

int reportDiskError(FailureCode code, AppState& state, Toolkit& toolkit, CommandHost& host,
                    const QString& word)
{
    toolkit.showNormalPointer();
    const std::optional<DiskErrorMessage> message = diskErrorMessage(code, word);
    if (!message)
        return 3;
    const Toolkit::Buttons buttons = message->buttons;
    const Toolkit::Answer answer = toolkit.showMessage(
        {message->text, QStringLiteral("Disk Error"), Toolkit::Icon::Exclamation, buttons, firstButton(buttons)});
    state.isSaved = false;
    state.filePath.clear();
    host.setCaption(captionFor(state.filePath));
    return classify(answer);
}
