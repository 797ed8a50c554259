#include "EntryCollector.h"

#include "model/CharacterCut.h"
#include "wordfile/CodePage.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

#include <QStringDecoder>

#include <optional>

namespace {

bool isBlank(const QString& text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// Keeps only the characters a word file can store: all but double quotes
// (and halves of surrogate pairs, which no reader gives).
QString storablePart(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (UnstorableCharacter at = firstUnstorable(text); at.index >= 0;
         at = firstUnstorable(QStringView(text).sliced(from))) {
        kept.append(QStringView(text).sliced(from, at.index));
        from += at.index + at.length;
    }
    kept.append(QStringView(text).sliced(from));
    return kept;
}

// Cuts `text` at the limit, never inside a character.
void cutToLimit(QString& text)
{
    text.truncate(characterCut(text, maxTextLength));
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0085) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString fittedText(const QString& text, TextShape shape)
{
    if (shape == TextShape::Lines)
        return text.trimmed();
    // Each line trimmed, empty ones dropped, the rest joined by "; ".
    QString fitted;
    fitted.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start).trimmed();
        if (!line.isEmpty()) {
            if (!fitted.isEmpty())
                fitted.append(QLatin1String("; "));
            fitted.append(line);
        }
        start = end + 1;
    }
    return fitted;
}

WordEntry fittedEntry(WordEntry entry)
{
    for (int field = 0; field < WordEntry::textCount; ++field)
        entry.text(field) =
            fittedText(entry.text(field),
                       field + 1 < WordEntry::textCount ? TextShape::OneLine : TextShape::Lines);
    return entry;
}

void EntryCollector::note(ImportLoss::Kind kind, int entry, int line)
{
    m_result.losses.append({kind, entry, line});
}

void EntryCollector::skipUnreadable(int line)
{
    note(ImportLoss::Kind::UnreadableRow, 0, line);
}

bool EntryCollector::add(RawEntry& raw)
{
    constexpr int wordFields = WordEntry::textCount - 1; // the foreign word and five translations
    WordEntry entry;
    entry.priority = raw.priority.value_or(newWordPriority);
    for (qsizetype i = 0; i < raw.words.size() && i < wordFields; ++i)
        entry.text(static_cast<int>(i)) = std::move(raw.words[i]);
    const bool extraTranslation =
        raw.words.size() > wordFields &&
        !std::all_of(raw.words.cbegin() + wordFields, raw.words.cend(), isBlank);
    QString& phrases = entry.phrases;
    for (QString& text : raw.notes) {
        text = fittedText(text, TextShape::Lines);
        if (text.isEmpty())
            continue;
        if (!phrases.isEmpty())
            phrases.append(QLatin1String("\r\n"));
        phrases.append(text);
    }

    bool tooLong = false;
    bool unstorable = false;
    bool blank = true;
    bool blankAsWritten = true;
    bool noWords = true; // the foreign word and translations, as kept
    bool noWordsAsWritten = true;
    for (int field = 0; field < WordEntry::textCount; ++field) {
        QString& text = entry.text(field);
        const TextShape shape = field < wordFields ? TextShape::OneLine : TextShape::Lines;
        text = fittedText(text, shape);
        if (text.size() > maxTextLength) {
            cutToLimit(text);
            tooLong = true;
        }
        blankAsWritten = blankAsWritten && isBlank(text);
        if (field < wordFields)
            noWordsAsWritten = noWordsAsWritten && isBlank(text);
        if (firstUnstorable(text).index >= 0) {
            text = storablePart(text);
            unstorable = true;
        }
        text = fittedText(text, shape); // a cut or a left-out character can leave blanks at an end
        blank = blank && isBlank(text);
        if (field < wordFields)
            noWords = noWords && isBlank(text);
    }
    // Words whose every character is left out leave no card to learn, only
    // what remains of its notes (a comma, a year): the row is skipped, and
    // reported as such.
    if (noWords && !noWordsAsWritten && !extraTranslation) {
        note(ImportLoss::Kind::UnstorableRow, 0, raw.line);
        return true;
    }

    // A row without any text that can be kept is skipped, unless it has a
    // priority of its own (an entry of empty texts, as the program's own
    // CSV writes it). One that was empty in the file loses nothing; one
    // whose every character was left out does.
    if (blank && !extraTranslation && !raw.priority) {
        if (blankAsWritten)
            ++m_result.emptyRows;
        else
            note(ImportLoss::Kind::UnstorableRow, 0, raw.line);
        return true;
    }
    if (m_result.entries.size() == maxWords) {
        m_result.code = FailureCode::TooManyWords;
        m_result.reason =
            QStringLiteral("it holds more than %1 entries that are not empty, and a list keeps "
                           "at most %1")
                .arg(maxWords);
        return false;
    }
    m_result.entries.append(std::move(entry));
    const int position = static_cast<int>(m_result.entries.size());
    if (extraTranslation)
        note(ImportLoss::Kind::ExtraTranslation, position, raw.line);
    if (unstorable)
        note(ImportLoss::Kind::Unstorable, position, raw.line);
    if (tooLong)
        note(ImportLoss::Kind::TooLong, position, raw.line);
    return true;
}

namespace {

// UTF-16 written without a byte order mark: in the text's start, a zero
// byte in every other place (the high half of Latin letters, digits and
// punctuation) and none in the others, which no 8-bit text has.
std::optional<QStringConverter::Encoding> utf16WithoutMark(QByteArrayView bytes)
{
    const qsizetype length = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (length < 2)
        return std::nullopt;
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < length; ++i)
        if (bytes[i] == 0)
            ++zeros[i % 2];
    const qsizetype pairs = length / 2;
    if (zeros[0] == 0 && zeros[1] * 2 >= pairs)
        return QStringConverter::Utf16LE;
    if (zeros[1] == 0 && zeros[0] * 2 >= pairs)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return utf8Characters(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto encoding =
            bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        // The mark is gone; a U+FEFF after it is a character of the text.
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                             QStringConverter::Flag::ConvertInitialBom);
        return decoder(bytes.sliced(2));
    }
    if (const auto utf16 = utf16WithoutMark(bytes)) {
        QStringDecoder decoder(*utf16, QStringConverter::Flag::Stateless);
        return decoder(bytes);
    }
    // The word file's rule: strict UTF-8, else Windows-1252.
    QString text;
    if (decodeStrictUtf8(bytes, text))
        return text;
    return CodePage::decode(bytes);
}
