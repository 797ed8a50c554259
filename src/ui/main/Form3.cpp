/*
 * Builds the About dialog: a title picture, the icon beside the edition lines, the licence notice,
 * and an OK button, stacked vertically. The edition box gets a fixed height from its line count at
 * construction. The notice's minimum height and the picture's maximum height depend on widths, so
 * fitNotice recomputes them on each show and resize.
 */
#include "Form3.h"

#include "Version.h"
#include "ui/toolkit/BlackBackground.h"
#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/WindowFlags.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// %1 takes programVersion(); the text has five lines, which sets the edition box's height.
const char* const platformText = "For Linux and other Qt 6 desktops.\n"
                                 "Edition %1, 2026,\n"
                                 "by the Lexiprobe developers.\n"
                                 "Comments and updates:\n"
                                 "the Lexiprobe project page.";

// %1 takes programTitle().
const char* const noticeText =
    "%1, written by the Lexiprobe developers.\n\n"
    "Lexiprobe is free software: you may copy, share and change it under the GNU General "
    "Public License, version 3 or later (GPL-3.0-or-later).\n\n"
    "Lexiprobe comes without any warranty: none of performance, of merchantability or of "
    "fitness for a particular purpose. You bear the whole risk of using it. Try it with word "
    "lists you can spare before you trust it with your only copy.";

} // namespace

Form3::Form3(const TickerFactory& tickers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("form3"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(fixedDialogFlags());
    keepNormalState(*this);
    setBlackBackground(*this);

    Picture1 = new PictureBox(QStringLiteral(":/pictures/about-title.svg"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(programTitle());
    Picture1->setMinimumHeight(48);

    Image1 = new PictureBox(QStringLiteral(":/pictures/icon.svg"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Lexiprobe icon"));
    Image1->setFixedSize(40, 40);

    Text2 = new QPlainTextEdit(QString::fromUtf8(platformText).arg(programVersion()), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFrameShape(QFrame::NoFrame);
    Text2->setReadOnly(true);
    // A disabled box takes no focus or selection. Disabled widgets paint with the Disabled palette
    // group, so black and yellow are set in all three groups to keep the colours whatever the
    // state.
    Text2->setEnabled(false);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette yellow = Text2->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        yellow.setColor(group, QPalette::Base, Qt::black);
        yellow.setColor(group, QPalette::Text, QColor(255, 255, 0));
    }
    Text2->setPalette(yellow);
    Text2->setAccessibleName(QStringLiteral("Edition"));

    Text1 = new QPlainTextEdit(QString::fromUtf8(noticeText).arg(programTitle()), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Distribution and warranty"));

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true); // Enter; Esc closes a dialog as well
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // The ticker is made and named here but not given an interval or started.
    Timer1 = tickers(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    // The edition lines and the notice take the height of their text; the
    // title picture, in its proportions, takes what is left up to its full
    // size, so no band stays empty and the notice shows whole whatever the
    // fonts and the window manager's frame leave.
    Picture1->setKeepsAspect(true);
    Picture1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    Picture1->setMinimumHeight(24);
    const QFontMetrics lines(Text2->font());
    // Counts the document margin, rounded up, and the frame on both the top and the bottom.
    const int margins = 2 * qCeil(Text2->document()->documentMargin()) + 2 * Text2->frameWidth();
    // Half a line to spare: the box scrolls as soon as its last line is cut
    // by a pixel.
    Text2->setFixedHeight((2 * Text2->document()->blockCount() + 1) * lines.lineSpacing() / 2 +
                          margins);
    Text1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(Text2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(4);
    // Stretch 1 gives the picture the spare height, up to the cap fitNotice sets.
    layout->addWidget(Picture1, 1);
    layout->addLayout(top);
    layout->addWidget(Text1);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
}

void Form3::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Runs after the base handler, when the viewport already has its new width.
    fitNotice();
}

void Form3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitNotice();
}

// The notice box as high as its wrapped text at its present width, and the
// picture no higher than its full size.
void Form3::fitNotice()
{
    const int margin = qCeil(Text1->document()->documentMargin());
    const int width = Text1->viewport()->width() - 2 * margin;
    // Before layout the viewport can be narrower than the margins; then nothing is measured.
    if (width <= 0)
        return;
    const QRect text =
        QFontMetrics(Text1->font())
            .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, Text1->toPlainText());
    // One font descent is added to the text height, margins and frame, so the last line's
    // descenders are not cut.
    const int needed = text.height() + 2 * margin + 2 * Text1->frameWidth() +
                       QFontMetrics(Text1->font()).descent();
    // Set only when the value changes, so a resize that leaves the height the same does not start
    // another layout pass.
    if (Text1->minimumHeight() != needed)
        Text1->setMinimumHeight(needed);
    // The picture is capped at the height PictureBox gives for its present width.
    const int pictureHeight = Picture1->heightForWidth(Picture1->width());
    if (Picture1->maximumHeight() != pictureHeight)
        Picture1->setMaximumHeight(pictureHeight);
}
