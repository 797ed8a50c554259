/*
 * Builds the Statistics window by hand from twip positions scaled to the screen's vertical DPI,
 * then fills its six labels from a PriorityCensus. The constructor places the read-only path box,
 * the labels and OK. showCounts sets the label texts and fits each one to the window's width, so
 * it belongs after the window has its size. In FileController, placeDialog comes between the two.
 */
#include "Form4.h"

#include "model/PriorityCensus.h"
#include "ui/toolkit/BlackBackground.h"
#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/Twips.h"
#include "ui/toolkit/WindowFlags.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

Form4::Form4(const QString& filePath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("form4"));
    setWindowTitle(QStringLiteral("Statistics"));
    // No parent: the window has a button of its own in the task bar.
    setWindowFlags((fixedDialogFlags() & ~Qt::Dialog) | Qt::Window);
    keepNormalState(*this);
    setBlackBackground(*this);

    // A twip is 1/1440 inch, so at 96 dpi the 120-twip margin is 8 pixels.
    const double dpi = logicalDpiY();
    auto px = [dpi](double twips) { return Twips::toWholePixels(twips, dpi); };

    Text1 = new QPlainTextEdit(filePath, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Text1->setAccessibleName(QStringLiteral("File"));
    Text1->setGeometry(px(120), px(120), px(2535), px(975));

    // Pointers to the members let the loop create the labels and store them.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    const int tops[] = {1200, 1680, 2040, 2400, 2760, 3120};
    // The labels are only placed here; showCounts sizes them once they have text.
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        QPalette yellow = label->palette();
        yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
        label->setPalette(yellow);
        label->move(px(120), px(tops[i]));
        *labels[i] = label;
    }

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true); // Enter; Esc closes the dialog too
    Command1->setGeometry(px(720), px(3480), px(1215), px(495));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void Form4::showCounts(const PriorityCensus& census)
{
    const struct {
        QLabel* label;
        const char* text;
        int count;
    } lines[] = {
        {Label1, "Total Number of Words: ", census.total},
        {Label2, "Words of Priority 1: ", census.of(1)},
        {Label3, "Words of Priority 2: ", census.of(2)},
        {Label4, "Words of Priority 3: ", census.of(3)},
        {Label5, "Words of Priority 4: ", census.of(4)},
        {Label6, "Words of Priority 5: ", census.of(5)},
    };
    // A line as long as "Total Number of Words: 32767" may not fit the
    // narrow window at the usual font; it then takes a font small enough.
    const int available = width() - 2 * Label1->x();
    for (const auto& line : lines) {
        line.label->setText(QLatin1String(line.text) + QString::number(line.count));
        // The window font is set back first, so a font shrunk by an earlier call does not carry
        // over.
        line.label->setFont(font());
        const int needed = line.label->sizeHint().width();
        // The ratio scales the size down. With 170 available and 200 needed, an 8-point font
        // becomes 6.8 points. A width of 0 or less, before the window is sized, leaves the font as
        // it is.
        if (needed > available && available > 0) {
            QFont smaller = font();
            smaller.setPointSizeF(smaller.pointSizeF() * available / needed);
            line.label->setFont(smaller);
        }
        // Sizes the label to its text and font, which the constructor left unset.
        line.label->adjustSize();
    }
}
