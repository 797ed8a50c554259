#pragma once

#include "Ticker.h"
#include "UiServices.h"
#include "commands/Dialogs.h"

#include <QPointer>
#include <QStringList>

class HelpViewer;
class QWidget;

// Both seams on Qt: real message boxes and file dialogs, the application's
// override cursor as the busy pointer, work on Qt's global thread pool with a
// progress dialog, the help window and posted key events.
class QtToolkit : public Dialogs, public UiServices {
public:
    // Message boxes and dialogs are centred on `parent`.
    explicit QtToolkit(QWidget* parent = nullptr);
    ~QtToolkit() override;

    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // The timer after which lasting work shows its progress; tests tick it.
    void setTickers(TickerFactory tickers) { m_tickers = std::move(tickers); }

    // How long work runs before its progress shows.
    static constexpr int progressDelayMs = 500;

    Answer showMessage(const Message& message) override;
    std::optional<QString> chooseFileToOpen(const FileDialog& dialog) override;
    std::optional<QString> chooseFileToSave(const FileDialog& dialog) override;
    std::optional<ListLanguages> chooseLanguages(const ListLanguages& current) override;
    bool runCancellable(const Work& work, std::function<void()> task) override;
    void beginBusy() override;
    void endBusy() override;

    void showHelpContents(const QString& helpFile) override;
    void closeHelp() override;
    void sendBackspace() override;
    void sendCharacter(QChar character) override;

    // Qt's name filters for a list of filters.
    static QStringList nameFilters(const QList<FileFilter>& filters);

    HelpViewer* helpViewer() const;

private:
    std::optional<QString> runFileDialog(const FileDialog& dialog, bool save);

    QPointer<QWidget> m_parent;
    mutable QPointer<HelpViewer> m_help;
    int m_busyDepth = 0;
    TickerFactory m_tickers = qtTickers();
};
