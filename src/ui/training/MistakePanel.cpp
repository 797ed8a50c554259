#include "MistakePanel.h"

#include "ui/main/Form1.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/toolkit/TextDirection.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The panel takes at most this share of the phrases column; the phrases
// box keeps the rest.
constexpr double largestShare = 0.6;

QString joined(const QList<DiffRun>& runs)
{
    QString text;
    for (const DiffRun& run : runs)
        text += run.text;
    return text;
}

// Marked runs are told apart from the others by weight, background and
// line, and from each other by colour and line: a reader who cannot tell
// the colours still sees which characters are marked and on which side.
QTextCharFormat markFormat(DiffMark mark)
{
    QTextCharFormat format;
    format.setForeground(Qt::black);
    if (mark == DiffMark::Same)
        return format;
    format.setFontWeight(QFont::Bold);
    if (mark == DiffMark::Missing) {
        format.setBackground(QColor(0xa6, 0xd4, 0xf2)); // light blue
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    } else {
        format.setBackground(QColor(0xf7, 0xc4, 0x80)); // light orange
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    }
    return format;
}

void startParagraph(QTextCursor& cursor, bool first, Qt::LayoutDirection direction, int indent)
{
    QTextBlockFormat block;
    block.setLayoutDirection(direction);
    block.setAlignment(Qt::AlignLeading); // the right for right-to-left text
    block.setIndent(indent);
    if (first)
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
}

void writeCaption(QTextCursor& cursor, bool first, const QString& caption)
{
    startParagraph(cursor, first, Qt::LeftToRight, 0);
    QTextCharFormat format;
    format.setForeground(QColor(0x40, 0x40, 0x40));
    format.setFontItalic(true);
    cursor.insertText(caption, format);
}

void writeRuns(QTextCursor& cursor, const QList<DiffRun>& allRuns)
{
    // However long the texts, the panel shows the part around the marks:
    // laying out tens of thousands of characters would keep the window waiting.
    const QList<DiffRun> runs = excerptAroundMarks(allRuns);
    const QString text = joined(runs);
    startParagraph(cursor, false, readingDirection(text), 1);
    if (runs.isEmpty()) {
        QTextCharFormat nothing;
        nothing.setForeground(QColor(0x40, 0x40, 0x40));
        nothing.setFontItalic(true);
        cursor.insertText(QStringLiteral("nothing"), nothing);
        return;
    }
    for (const DiffRun& run : runs)
        cursor.insertText(run.text, markFormat(run.mark));
}

// The letters of the typed text that come from another script than the
// expected one, said in words, since they look the same: "e — a Latin
// letter, p — a Latin letter". A few at most, then "…".
QString otherScriptsNote(const Mistake& mistake)
{
    constexpr int most = 3;
    const QList<OtherScriptLetter> letters =
        lettersInOtherScripts(mistake.diffs[mistake.nearest], most + 1);
    QStringList said;
    for (const OtherScriptLetter& letter : letters.first(std::min<qsizetype>(letters.size(), most)))
        said << letter.described();
    if (letters.size() > most)
        said << QStringLiteral("\u2026");
    return said.join(QStringLiteral(", "));
}

// The mistake written into `document`: "Expected:" above each text expected,
// "You typed:" above the typed text (that of the nearest diff), each text
// a paragraph in its own reading direction. A character expected but not
// typed is bold on blue and underlined; one typed but not expected bold on
// orange with a wavy line below, as spelling mistakes are marked; so the
// marks tell apart without colour too.
void writeMistake(QTextDocument& document, const Mistake& mistake)
{
    document.clear();
    if (mistake.isEmpty())
        return;
    QTextCursor cursor(&document);
    writeCaption(cursor, true, QStringLiteral("Expected:"));
    for (const AnswerDiff& diff : mistake.diffs)
        writeRuns(cursor, diff.expected);
    writeCaption(cursor, false, QStringLiteral("You typed:"));
    writeRuns(cursor, mistake.diffs[mistake.nearest].typed);
    if (const QString note = otherScriptsNote(mistake); !note.isEmpty())
        writeCaption(cursor, false, note);
}

// The mistake as a screen reader reads it: "expected: la mesa; you typed:
// la messa", the texts expected joined by ", or ".
QString mistakeSentence(const Mistake& mistake)
{
    if (mistake.isEmpty())
        return {};
    QStringList expected;
    for (const AnswerDiff& diff : mistake.diffs)
        expected << joined(excerptAroundMarks(diff.expected));
    const QString typed = joined(excerptAroundMarks(mistake.diffs[mistake.nearest].typed));
    const QString said = expected.join(QStringLiteral(", or "));
    QString sentence = QStringLiteral("expected: %1; you typed: %2")
                           .arg(said.isEmpty() ? QStringLiteral("nothing") : said,
                                typed.isEmpty() ? QStringLiteral("nothing") : typed);
    if (const QString note = otherScriptsNote(mistake); !note.isEmpty())
        sentence += QStringLiteral("; ") + note;
    return sentence;
}

} // namespace

MistakePanel::MistakePanel(Form1& form, MainWindowSizer& sizer)
    : QObject(&form), view(new QTextEdit(form.clientArea())),
      countAsRight(new QPushButton(QStringLiteral("Count as &Right"), form.clientArea())),
      m_form(form)
{
    view->setObjectName(QStringLiteral("Mistake"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Taken by a click to select and copy; the keyboard's way through the
    // window goes to the button, which reads the mistake out as well.
    view->setFocusPolicy(Qt::ClickFocus);
    view->setAccessibleName(QStringLiteral("Your answer compared"));
    view->hide();
    countAsRight->setObjectName(QStringLiteral("CountAsRight"));
    countAsRight->setAccessibleName(QStringLiteral("Count as Right"));
    countAsRight->setAutoDefault(false);
    countAsRight->setToolTip(
        QStringLiteral("Count the last answer as right (Alt+R): a typo forgiven"));
    countAsRight->hide();
    connect(&sizer, &MainWindowSizer::laidOut, this, [this] {
        m_column = m_form.Text7->geometry();
        if (m_shown)
            place();
    });
}

void MistakePanel::show(const Mistake& mistake)
{
    if (mistake.isEmpty()) {
        hide();
        return;
    }
    if (!m_shown)
        m_column = m_form.Text7->geometry();
    writeMistake(*view->document(), mistake);
    const QString sentence = mistakeSentence(mistake);
    view->setAccessibleDescription(sentence);
    countAsRight->setAccessibleDescription(sentence);
    m_shown = true;
    place();
    view->show();
    countAsRight->show();
}

void MistakePanel::hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    view->hide();
    countAsRight->hide();
    view->clear();
    m_form.Text7->setGeometry(m_column);
}

void MistakePanel::followInTabOrder(QWidget* previous)
{
    if (m_shown)
        QWidget::setTabOrder(previous, countAsRight);
}

void MistakePanel::place()
{
    const QRect column = m_column;
    // The button is as large as the window's other buttons and sits in the
    // column's lower right corner.
    const QPushButton* sample = m_form.Command23;
    countAsRight->setFont(sample->font());
    // Wider where the caption needs it, with a letter's room at either
    // end as the other captions have, as far as the column goes.
    const int captionWidth =
        countAsRight->sizeHint().width() + 2 * countAsRight->fontMetrics().averageCharWidth();
    const QSize button(std::min(std::max(sample->width(), captionWidth), column.width()),
                       sample->height());
    const int gap = std::max(4, column.height() / 60);
    countAsRight->setGeometry(column.right() + 1 - button.width(),
                              column.bottom() + 1 - button.height(), button.width(),
                              button.height());

    // The texts in the phrases box's size, not bold: bold marks the
    // characters that differ.
    QFont font = m_form.Text7->font();
    font.setBold(false);
    view->setFont(font);
    view->document()->setDefaultFont(font);
    // The texts stand a little in from their captions.
    view->document()->setIndentWidth(QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')));
    // Measured on a copy: the box lays its own document out only once it
    // has its new size, which may be after it is shown.
    const int frame = 2 * view->frameWidth();
    const std::unique_ptr<QTextDocument> measured(view->document()->clone());
    measured->setTextWidth(column.width() - frame);
    const int wanted = static_cast<int>(std::ceil(measured->size().height())) + frame;
    const int most = static_cast<int>(column.height() * largestShare) - button.height() - gap;
    const int height = std::max(std::min(wanted, most), std::min(wanted, button.height()));
    const int bottom = countAsRight->y() - gap;
    view->setGeometry(column.left(), bottom - height, column.width(), height);
    m_form.Text7->setGeometry(column.left(), column.top(), column.width(),
                              std::max(0, view->y() - gap - column.top()));
}
