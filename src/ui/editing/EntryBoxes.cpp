/*
 * Moves one word entry between the main window's boxes and a WordEntry. The six one-line boxes
 * hold fields 0 to 5, and the multi-line Text7 holds the phrases as field 6. Phrases are stored
 * with CR LF and shown with plain line breaks. When the box still shows the shown entry's phrases
 * unchanged, entryTexts gives back that entry's stored text rather than a re-encoded one. The same
 * boxes are also cleared, checked for emptiness, and given the position label.
 */
#include "EntryBoxes.h"

#include "model/WordEntry.h"
#include "ui/main/Form1.h"
#include "ui/toolkit/AutoSizeLabel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// The order is the field order: the box at index i holds entry.text(i).
QList<QLineEdit*> lineBoxes(const Form1& form)
{
    return {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5, form.Text6};
}

// The phrases come right after the six line boxes, whose fields are 0 to 5.
const int phrasesField = 6;

// A CR LF, a lone CR or a lone LF each show as one line break.
QString displayedPhrases(const QString& stored)
{
    QString shown = stored;
    // Pairs are replaced first. If lone CRs were replaced first, "a\r\nb" would show as "a\n\nb",
    // which is two breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The box's text as typed: toPlainText() would also turn a non-breaking
// space into a plain one.
QString phrasesOf(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    // The raw text marks each break between paragraphs with this separator. Turning it into '\n'
    // makes the result comparable with displayedPhrases.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString storedPhrases(const QString& shown)
{
    QString stored = shown;
    // For example, "a\nb" becomes "a\r\nb". A stored lone CR or LF would not come back as it was,
    // so entryTexts keeps the stored text when nothing was edited.
    stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return stored;
}

} // namespace

void clearEntryBoxes(Form1& form)
{
    for (QLineEdit* box : lineBoxes(form))
        box->clear();
    form.Text7->clear();
}

void putEntryTexts(Form1& form, const WordEntry& entry)
{
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field) {
        boxes[field]->setText(entry.text(field));
        // Leaves the caret after the last character of each box.
        boxes[field]->setCursorPosition(static_cast<int>(entry.text(field).size()));
    }
    form.Text7->setPlainText(displayedPhrases(entry.phrases));
    form.Text7->moveCursor(QTextCursor::End);
}

WordEntry entryTexts(const Form1& form, const WordEntry* shown)
{
    WordEntry entry;
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field)
        entry.text(field) = boxes[field]->text();
    const QString phrases = phrasesOf(form.Text7);
    // An unedited phrases box keeps the stored text exactly: stored "a\nb" shows as "a\nb" and is
    // returned as "a\nb", not "a\r\nb". With no shown entry (null) or with edited text, the box's
    // text is converted to CR LF.
    entry.text(phrasesField) = shown && phrases == displayedPhrases(shown->phrases)
                                   ? shown->phrases
                                   : storedPhrases(phrases);
    return entry;
}

bool entryBoxesEmpty(const Form1& form)
{
    for (QLineEdit* box : lineBoxes(form)) {
        if (!box->text().isEmpty())
            return false;
    }
    return form.Text7->document()->isEmpty();
}

void showPosition(Form1& form, int position, int count)
{
    // A position of 0 or less shows the bare caption. Position 3 with count 10 shows "Number: 3 of
    // 10".
    setLabelText(form.Label14, position > 0
                                   ? QStringLiteral("Number: %1 of %2").arg(position).arg(count)
                                   : QStringLiteral("Number: "));
}
