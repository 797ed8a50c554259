#include "TextGuard.h"

#include "model/CharacterCut.h"
#include "ui/toolkit/FilteredBoxes.h"
#include "wordfile/WordFile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

using Report = std::function<void(const QString& refused, qsizetype cut)>;

// The stretch of `now` that an edit of `before` put in: what lies between
// their common start and their common end.
struct Stretch {
    qsizetype from = 0;
    qsizetype length = 0;
};

Stretch insertedStretch(QStringView before, QStringView now)
{
    const qsizetype shorter = std::min(before.size(), now.size());
    const qsizetype start =
        std::mismatch(now.begin(), now.begin() + shorter, before.begin()).first - now.begin();
    const qsizetype end =
        std::mismatch(now.rbegin(), now.rbegin() + (shorter - start), before.rbegin()).first -
        now.rbegin();
    Stretch in{start, now.size() - end - start};
    // A surrogate pair is one character: the stretch never splits one.
    if (in.from > 0 && in.from < now.size() && now[in.from].isLowSurrogate()) {
        --in.from;
        ++in.length;
    }
    const qsizetype stop = in.from + in.length;
    if (stop > in.from && stop < now.size() && now[stop].isLowSurrogate())
        ++in.length;
    return in;
}

// What became of the text that came in.
struct Cleaning {
    QString refused;   // the first character left out, if any
    qsizetype cut = 0; // characters cut off its end
};

// Leaves out of `text` what a word file cannot store, then cuts it to
// `room` characters.
Cleaning cleanIncoming(QString& text, qsizetype room)
{
    Cleaning result;
    QString kept;
    qsizetype from = 0;
    for (UnstorableCharacter at = firstUnstorable(text); at.index >= 0;
         at = firstUnstorable(QStringView(text).mid(from))) {
        const qsizetype index = from + at.index;
        if (result.refused.isEmpty()) {
            result.refused = text.mid(index, at.length);
            kept.reserve(text.size());
        }
        kept += QStringView(text).mid(from, index - from);
        from = index + at.length;
    }
    if (!result.refused.isEmpty()) {
        kept += QStringView(text).mid(from);
        text = kept;
    }
    if (text.size() > room) {
        const qsizetype kept = characterCut(text, room);
        result.cut = text.size() - kept;
        text.truncate(kept);
    }
    return result;
}

// A pasted line break has no place in a one-line box: it becomes a blank,
// as it would show.
void blankLineBreaks(QString& text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Guards a one-line box as its validator: what an edit put in is cleaned,
// the caret keeps its place among the characters that stay.
class LineBoxGuard : public QValidator {
public:
    LineBoxGuard(QLineEdit* box, Report report)
        : QValidator(box), m_report(std::move(report)), m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        const Stretch in = insertedStretch(m_before, input);
        if (in.length == 0)
            return Acceptable;
        const QString original = input.mid(in.from, in.length);
        QString incoming = original;
        blankLineBreaks(incoming);
        const qsizetype kept = input.size() - in.length;
        const qsizetype room = std::max<qsizetype>(TextGuard::lineLimit, m_before.size()) - kept;
        const Cleaning cleaning = cleanIncoming(incoming, room);
        if (incoming != original) {
            input.replace(in.from, in.length, incoming);
            if (pos >= in.from + in.length)
                pos += static_cast<int>(incoming.size() - in.length);
            else if (pos > in.from)
                pos = static_cast<int>(in.from + std::min(pos - in.from, incoming.size()));
        }
        if (!cleaning.refused.isEmpty() || cleaning.cut > 0)
            m_report(cleaning.refused, cleaning.cut);
        return Acceptable;
    }

private:
    Report m_report;
    QString m_before; // the text before the edit being validated
};

// Guards the phrases box: the document reports where an edit put text in,
// and once the edit is done that stretch is cleaned.
class PhrasesBoxGuard : public QObject {
public:
    PhrasesBoxGuard(QPlainTextEdit* box, Report report)
        : QObject(box), m_box(box), m_report(std::move(report))
    {
        connect(box->document(), &QTextDocument::contentsChange, this,
                &PhrasesBoxGuard::noteChange);
        connect(box, &QPlainTextEdit::textChanged, this, &PhrasesBoxGuard::clean);
    }

    bool showing = false; // the program is putting a stored text in

private:
    int length() const { return m_box->document()->characterCount() - 1; }

    void noteChange(int position, int removed, int added)
    {
        if (showing || m_cleaning)
            return;
        if (!m_pending) {
            m_pending = true;
            m_from = position;
            m_to = position + added;
            m_lengthBefore = length() - added + removed;
            return;
        }
        // Several changes in one edit: the stretch that covers them all.
        if (m_to > position)
            m_to = std::max(position, m_to + added - removed);
        m_from = std::min(m_from, position);
        m_to = std::max(m_to, position + added);
    }

    void clean()
    {
        if (m_cleaning)
            return;
        const bool pending = m_pending && !showing;
        m_pending = false;
        if (!pending)
            return;
        const int from = std::clamp(m_from, 0, length());
        const int to = std::clamp(m_to, from, length());
        QTextCursor cursor(m_box->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // Paragraph and line separators are line breaks, stored as CR LF.
        QString incoming = cursor.selectedText();
        incoming.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        incoming.replace(QChar::LineSeparator, QLatin1Char('\n'));
        const qsizetype kept = length() - (to - from);
        const qsizetype room = std::max<qsizetype>(TextGuard::phrasesLimit, m_lengthBefore) - kept;
        const Cleaning cleaning = cleanIncoming(incoming, room);
        if (cleaning.refused.isEmpty() && cleaning.cut == 0)
            return;
        m_cleaning = true;
        cursor.insertText(incoming); // in place of the stretch, the caret after it
        m_cleaning = false;
        m_report(cleaning.refused, cleaning.cut);
    }

    QPlainTextEdit* m_box;
    Report m_report;
    bool m_pending = false;
    bool m_cleaning = false;
    int m_from = 0;
    int m_to = 0;
    qsizetype m_lengthBefore = 0;
};

} // namespace

TextGuard::TextGuard(QObject* parent) : QObject(parent)
{
}

QString TextGuard::refusalText(const QString& character)
{
    QString named = QStringLiteral("The character \"%1\"").arg(character);
    if (character == QLatin1String("\""))
        named = QStringLiteral("A double quote (\")");
    else if (character.size() == 1 && character.front().isSurrogate())
        named = QStringLiteral("Half of a character (a lone surrogate)");
    return named + QStringLiteral(" cannot be stored in a word file and was left out.");
}

QString TextGuard::cutText(qsizetype cut, int limit)
{
    return cut == 1 ? QStringLiteral("The box holds at most %1 characters: the last character "
                                     "that came in was left out.")
                          .arg(limit)
                    : QStringLiteral("The box holds at most %1 characters: the last %2 "
                                     "characters that came in were left out.")
                          .arg(limit)
                          .arg(cut);
}

void TextGuard::guard(QLineEdit* box)
{
    const Report report = [this, box](const QString& character, qsizetype cut) {
        refuse(box, character, cut, lineLimit);
    };
    // The guard keeps the limit, so that a longer stored text shows whole.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new LineBoxGuard(box, report));
    // A paste or drop is cleaned before the box takes it in: the box would
    // otherwise hold and measure all of it first. The validator then finds
    // nothing left to do.
    if (auto* filtered = qobject_cast<FilteredLineEdit*>(box)) {
        filtered->setIncomingFilter([box, report](const QString& offered) {
            QString incoming = offered;
            blankLineBreaks(incoming);
            const qsizetype length = box->text().size();
            const qsizetype kept = length - box->selectedText().size();
            const qsizetype room = std::max<qsizetype>(lineLimit, length) - kept;
            const Cleaning cleaning = cleanIncoming(incoming, room);
            if (!cleaning.refused.isEmpty() || cleaning.cut > 0)
                report(cleaning.refused, cleaning.cut);
            return incoming;
        });
    }
}

void TextGuard::guard(QPlainTextEdit* box)
{
    const Report report = [this, box](const QString& character, qsizetype cut) {
        refuse(box, character, cut, phrasesLimit);
    };
    new PhrasesBoxGuard(box, report);
    // As for a one-line box: a paste or drop is cleaned before it goes in.
    if (auto* filtered = qobject_cast<FilteredPlainTextEdit*>(box)) {
        filtered->setIncomingFilter([box, report](const QString& offered) {
            // Every kind of line break goes in as one character.
            QString incoming = offered;
            incoming.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            incoming.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            incoming.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            incoming.replace(QChar::LineSeparator, QLatin1Char('\n'));
            const QTextCursor cursor = box->textCursor();
            const qsizetype length = box->document()->characterCount() - 1;
            const qsizetype kept = length - (cursor.selectionEnd() - cursor.selectionStart());
            const qsizetype room = std::max<qsizetype>(phrasesLimit, length) - kept;
            const Cleaning cleaning = cleanIncoming(incoming, room);
            if (!cleaning.refused.isEmpty() || cleaning.cut > 0)
                report(cleaning.refused, cleaning.cut);
            return incoming;
        });
    }
}

void TextGuard::showText(QLineEdit* box, const QString& text)
{
    const QValidator* validator = box->validator();
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(validator);
}

void TextGuard::showText(QPlainTextEdit* box, const QString& text)
{
    PhrasesBoxGuard* guard = nullptr;
    for (QObject* child : box->children()) {
        if ((guard = dynamic_cast<PhrasesBoxGuard*>(child)))
            break;
    }
    if (guard)
        guard->showing = true;
    box->setPlainText(text);
    if (guard)
        guard->showing = false;
}

void TextGuard::refuse(QWidget* box, const QString& character, qsizetype cut, int limit)
{
    QStringList notes;
    if (!character.isEmpty())
        notes << refusalText(character);
    if (cut > 0)
        notes << cutText(cut, limit);
    const QString message = notes.join(QLatin1Char('\n'));
    emit refused(box, message);
}
