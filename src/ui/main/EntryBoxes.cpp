#include "EntryBoxes.h"

#include "LongWords.h"
#include "TextGuard.h"
#include "model/CharacterCut.h"
#include "model/WordEntry.h"
#include "ui/main/Form1.h"
#include "ui/toolkit/AutoSizeLabel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

QList<QLineEdit*> lineBoxes(const Form1& form)
{
    return {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5, form.Text6};
}

const int phrasesField = 6;

// A CR LF, a lone CR or a lone LF each show as one line break.
QString displayedPhrases(const QString& stored)
{
    QString shown = stored;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The box's text as typed: toPlainText() would also turn a non-breaking
// space into a plain one.
QString phrasesOf(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString storedPhrases(const QString& shown)
{
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return stored;
}

// A stored text longer than its box takes is shown in part: the box shows
// its beginning, and the rest stays behind it, unchanged, whatever is done
// to the beginning.
struct Parts {
    QString head; // as stored
    QString rest;
};

Parts splitAt(const QString& stored, int limit)
{
    if (stored.size() <= limit)
        return {stored, {}};
    // Never half a character (a surrogate pair, a letter and its marks) or
    // half a line break.
    qsizetype at = characterCut(stored, limit);
    if (at > 0 && stored[at - 1] == QLatin1Char('\r') && stored[at] == QLatin1Char('\n'))
        --at;
    return {stored.left(at), stored.mid(at)};
}

int limitOf(int field)
{
    return field == phrasesField ? TextGuard::phrasesLimit : TextGuard::lineLimit;
}

// The box's tooltip says when part of its text is not shown.
void noteRest(QWidget* box, const QString& stored, const Parts& parts)
{
    box->setToolTip(parts.rest.isEmpty()
                        ? QString()
                        : QStringLiteral("This text is %1 characters long; the box shows the "
                                         "first %2. The rest stays as it is.")
                              .arg(stored.size())
                              .arg(parts.head.size()));
}

} // namespace

void clearEntryBoxes(Form1& form)
{
    for (QLineEdit* box : lineBoxes(form)) {
        box->clear();
        box->setToolTip({});
    }
    fitWrapping(form.Text7, {});
    form.Text7->clear();
    form.Text7->setToolTip({});
}

void putEntryTexts(Form1& form, const WordEntry& entry)
{
    // Shown exactly as stored: the guard is for what the user puts in.
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field) {
        const Parts parts = splitAt(entry.text(field), limitOf(field));
        TextGuard::showText(boxes[field], parts.head);
        boxes[field]->setCursorPosition(static_cast<int>(parts.head.size()));
        noteRest(boxes[field], entry.text(field), parts);
    }
    const Parts parts = splitAt(entry.phrases, limitOf(phrasesField));
    const QString phrases = displayedPhrases(parts.head);
    fitWrapping(form.Text7, phrases);
    TextGuard::showText(form.Text7, phrases);
    form.Text7->moveCursor(QTextCursor::End);
    noteRest(form.Text7, entry.phrases, parts);
}

WordEntry entryTexts(const Form1& form, const WordEntry* shown)
{
    WordEntry entry;
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field) {
        entry.text(field) = boxes[field]->text();
        if (shown)
            entry.text(field) += splitAt(shown->text(field), limitOf(field)).rest;
    }
    const QString phrases = phrasesOf(form.Text7);
    const Parts parts = shown ? splitAt(shown->phrases, limitOf(phrasesField)) : Parts{};
    entry.phrases =
        (shown && phrases == displayedPhrases(parts.head) ? parts.head : storedPhrases(phrases)) +
        parts.rest;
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
    setLabelText(form.Label14, position > 0
                                   ? QStringLiteral("Number: %1 of %2").arg(position).arg(count)
                                   : QStringLiteral("Number: "));
}
