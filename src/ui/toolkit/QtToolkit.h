#pragma once

#include "Toolkit.h"

#include <QPointer>

class HelpViewer;
class QWidget;

// The toolkit seam on Qt: real message boxes, file dialogs, the help window
// and the application's override cursor.
class QtToolkit : public Toolkit {
public:
    // Message boxes and dialogs are centred on `parent`.
    explicit QtToolkit(QWidget* parent = nullptr);
    ~QtToolkit() override;

    void setParentWindow(QWidget* parent) { m_parent = parent; }

    Answer showMessage(const Message& message) override;
    std::optional<QString> chooseFileToOpen(const FileDialog& dialog) override;
    std::optional<QString> chooseFileToSave(const FileDialog& dialog) override;
    void showHelpContents(const QString& helpFile) override;
    void closeHelp() override;
    void showBusyPointer() override;
    void showNormalPointer() override;
    void sendBackspace() override;
    void sendCharacter(QChar character) override;

    // Qt's name filters for a "description|pattern|..." list.
    static QStringList nameFilters(const QString& filter);

    HelpViewer* helpViewer() const;

private:
    std::optional<QString> runFileDialog(const FileDialog& dialog, bool save);

    QPointer<QWidget> m_parent;
    mutable QPointer<HelpViewer> m_help;
    bool m_busy = false;
};
