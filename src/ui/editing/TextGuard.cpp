#include "TextGuard.h"

#include "wordfile/WordFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

namespace {

// Drops what a word file cannot store from the text as it is edited; the
// caret keeps its place among the characters that stay.
class StorableTextValidator : public QValidator {
public:
    StorableTextValidator(QLineEdit* box, std::function<void(const QString&)> onRefused)
        : QValidator(box), m_onRefused(std::move(onRefused))
    {
    }

    State validate(QString& input, int& pos) const override
    {
        // A pasted line break has no place in a one-line box: it becomes a
        // blank, as it would show.
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i] == QLatin1Char('\r') && i + 1 < input.size() &&
                input[i + 1] == QLatin1Char('\n')) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            }
            if (input[i] == QLatin1Char('\r') || input[i] == QLatin1Char('\n'))
                input[i] = QLatin1Char(' ');
        }
        QString first;
        for (UnstorableCharacter at = firstUnstorable(input); at.index >= 0;
             at = firstUnstorable(input)) {
            if (first.isEmpty())
                first = input.mid(at.index, at.length);
            input.remove(at.index, at.length);
            if (pos > at.index)
                pos = static_cast<int>(std::max(at.index, pos - at.length));
        }
        if (!first.isEmpty())
            m_onRefused(first);
        return Acceptable;
    }

private:
    std::function<void(const QString&)> m_onRefused;
};

} // namespace

TextGuard::TextGuard(QObject* parent) : QObject(parent)
{
}

QString TextGuard::refusalText(const QString& character)
{
    const QString named = character == QLatin1String("\"")
                              ? QStringLiteral("A double quote (\")")
                              : QStringLiteral("The character \"%1\"").arg(character);
    return named + QStringLiteral(" cannot be stored in a word file and was left out.");
}

void TextGuard::guard(QLineEdit* box)
{
    box->setValidator(
        new StorableTextValidator(box, [this, box](const QString& c) { refuse(box, c); }));
}

void TextGuard::guard(QPlainTextEdit* box)
{
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { clean(box); });
}

void TextGuard::clean(QPlainTextEdit* box)
{
    if (m_cleaning)
        return;
    // Positions in the plain text are positions in the document: a line
    // break is one character in both.
    // The raw text keeps a non-breaking space as it is; its paragraph and
    // line separators are line breaks, stored as CR LF. Positions stay those
    // of the document.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    UnstorableCharacter at = firstUnstorable(text);
    if (at.index < 0)
        return;
    m_cleaning = true;
    const QString first = text.mid(at.index, at.length);
    QTextCursor cursor(box->document());
    cursor.beginEditBlock();
    qsizetype removed = 0;
    for (qsizetype from = 0; at.index >= 0; at = firstUnstorable(QStringView(text).mid(from))) {
        const qsizetype index = from + at.index;
        cursor.setPosition(static_cast<int>(index - removed));
        cursor.setPosition(static_cast<int>(index - removed + at.length), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        removed += at.length;
        from = index + at.length;
    }
    cursor.endEditBlock();
    m_cleaning = false;
    refuse(box, first);
}

void TextGuard::refuse(QWidget* box, const QString& character)
{
    emit refused(box, refusalText(character));
}
