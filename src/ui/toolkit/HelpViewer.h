#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The program's own help window: shows an HTML help document at its top.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Opens `helpFile` at its contents. The file is looked for beside the
    // program, then in the installed data folder; the copy built into the
    // program is the last resort.
    void showContents(const QString& helpFile);

    static QString locate(const QString& helpFile);

private:
    QTextBrowser* m_browser;
};
