#include "FieldBoxes.h"

#include "LongWords.h"
#include "TextGuard.h"
#include "model/CharacterCut.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// A CR LF, a lone CR, a lone LF and a line or paragraph separator each
// show as one line break, the one the box gives back (see phrasesOf), so
// that phrases left as they were compare equal to what was shown.
QString displayedPhrases(const QString& stored)
{
    QString shown = stored;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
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

// The part of a stored text a box shows, and the rest behind it.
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

void showField(QLineEdit* box, const QString& stored)
{
    // Shown exactly as stored: the guard is for what the user puts in.
    const Parts parts = splitAt(stored, TextGuard::lineLimit);
    TextGuard::showText(box, parts.head);
    box->setCursorPosition(static_cast<int>(parts.head.size()));
    noteRest(box, stored, parts);
}

QString typedField(const QLineEdit* box, const QString& shown)
{
    return box->text() + splitAt(shown, TextGuard::lineLimit).rest;
}

void showPhrases(QPlainTextEdit* box, const QString& stored)
{
    const Parts parts = splitAt(stored, TextGuard::phrasesLimit);
    const QString phrases = displayedPhrases(parts.head);
    fitWrapping(box, phrases);
    TextGuard::showText(box, phrases);
    box->moveCursor(QTextCursor::End);
    noteRest(box, stored, parts);
}

QString typedPhrases(const QPlainTextEdit* box, const QString& shown)
{
    const QString phrases = phrasesOf(box);
    const Parts parts = splitAt(shown, TextGuard::phrasesLimit);
    return (phrases == displayedPhrases(parts.head) ? parts.head : storedPhrases(phrases)) +
           parts.rest;
}
