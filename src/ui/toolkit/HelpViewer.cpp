#include "HelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Lexiprobe Help"));
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setAccessibleName(tr("Help text"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // A comfortable reading size, but never larger than the screen (at a
    // high scale factor 720 x 640 may not fit).
    QSize size(720, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

QString HelpViewer::locate(const QString& helpFile)
{
    QStringList folders{QCoreApplication::applicationDirPath(),
                        QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../share/lexiprobe")};
    for (const QString& dataFolder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << dataFolder + QStringLiteral("/lexiprobe");
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), helpFile);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QStringLiteral(":/help/") + helpFile;
}

QRect HelpViewer::placeBeside(const QRect& screen, const QRect& beside, const QSize& outer)
{
    QSize size = outer.boundedTo(screen.size());
    const int roomRight = screen.x() + screen.width() - (beside.x() + beside.width());
    const int roomLeft = beside.x() - screen.x();
    // Beside, it may be narrower than it would like, down to half its width;
    // still readable, and nothing of the other window is hidden.
    const int narrowest = size.width() / 2;
    int x;
    if (roomRight >= narrowest) {
        size.setWidth(std::min(size.width(), roomRight));
        x = beside.x() + beside.width();
    } else if (roomLeft >= narrowest) {
        size.setWidth(std::min(size.width(), roomLeft));
        x = beside.x() - size.width();
    } else if (roomRight >= roomLeft) {
        x = screen.x() + screen.width() - size.width();
    } else {
        x = screen.x();
    }
    const int y = std::clamp(beside.y(), screen.y(), screen.y() + screen.height() - size.height());
    return {QPoint(x, y), size};
}

void HelpViewer::showContents(const QString& helpFile, const QWidget* beside)
{
    const QString path = locate(helpFile);
    QFile file(path);
    QString html;
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    else
        html = tr("<p>The help file %1 could not be read.</p>").arg(helpFile.toHtmlEscaped());
    m_browser->setHtml(html);
    m_browser->scrollToAnchor(QStringLiteral("contents"));
    m_browser->moveCursor(QTextCursor::Start);
    if (beside && beside->isVisible() && !isVisible()) {
        // Placed as it opens; where the user moves it afterwards it stays.
        const QRect besideFrame = beside->frameGeometry();
        const QScreen* screen = beside->screen();
        if (screen) {
            // This window's frame is not known before it is shown; the frame
            // of the window beside it is the best guess.
            const QSize frame = besideFrame.size() - beside->size();
            const QRect outer =
                placeBeside(screen->availableGeometry(), besideFrame, size() + frame);
            resize(outer.size() - frame);
            move(outer.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}
