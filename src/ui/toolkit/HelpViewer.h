#pragma once

#include <QRect>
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
    // The help window opens next to `beside`, the window it is for, wholly
    // on the screen.
    void showContents(const QString& helpFile, const QWidget* beside = nullptr);

    static QString locate(const QString& helpFile);

    // Where a window of outer size `outer` goes on the screen area `screen`
    // (the part windows may use): beside `beside` on the right, else on the
    // left, narrowed to the room there down to half its width; where neither
    // side has that much room, on the side with more, covering as little of
    // `beside` as it can. Always wholly on the screen, its top level with
    // that of `beside` where it fits. Returns the outer frame.
    static QRect placeBeside(const QRect& screen, const QRect& beside, const QSize& outer);

private:
    QTextBrowser* m_browser;
};
