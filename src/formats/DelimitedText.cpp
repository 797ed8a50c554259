/*
 * Reads delimited text into an ImportResult and writes a word list back out as CSV.
 * readDelimitedText decodes the bytes and reads the "#key:value" lines at the top into a Layout.
 * It takes the separator from those lines or guesses it, then lets RowReader walk the rest row by
 * row. Each row's fields go by column role into a RawEntry, which EntryCollector fits and keeps.
 * RowReader carries its position, line and line start from call to call, so skipEmptyRow and
 * readRow are always called at a row's start. encodeCsv writes the reverse, quoting through
 * appendCsvField, and firstZeroCharacter finds the entry that would keep a list from being written
 * as text.
 */
#include "DelimitedText.h"

#include "EntryCollector.h"
#include "HtmlText.h"
#include "Utf8Writer.h"

#include <QHash>
#include <QSet>

namespace {

// What a column's fields feed in a RawEntry; Ignored columns are read but dropped.
enum class Role { Word, Phrases, Priority, Ignored };

// Looks the name up trimmed and lowercased. An unknown name still returns Word, with known false,
// so " Back " gives Word with known set and "Level" gives Word without it.
Role roleOfName(const QString& name, bool& known)
{
    // Built once, on first use, by the lambda.
    static const QHash<QString, Role> names = [] {
        QHash<QString, Role> table;
        for (const char* word : {"foreign", "foreign word", "word", "term", "front", "question",
                                 "translation", "back", "answer", "meaning", "definition"})
            table.insert(QLatin1String(word), Role::Word);
        // Adds "translation 1" to "translation 5", so the header row encodeCsv writes is known
        // when the file is read back.
        for (int i = 1; i <= 5; ++i)
            table.insert(QStringLiteral("translation %1").arg(i), Role::Word);
        for (const char* notes : {"phrases", "phrases and information", "notes", "note", "comment",
                                  "comments", "example", "examples", "extra"})
            table.insert(QLatin1String(notes), Role::Phrases);
        table.insert(QStringLiteral("priority"), Role::Priority);
        for (const char* ignored : {"tags", "tag", "guid", "notetype", "note type", "deck"})
            table.insert(QLatin1String(ignored), Role::Ignored);
        return table;
    }();
    const auto it = names.constFind(name.trimmed().toLower());
    known = it != names.cend();
    return known ? *it : Role::Word;
}

struct Layout {
    QChar separator;
    bool separatorGiven = false;
    bool html = false;
    QList<Role> roles;       // by column, as named; a column past the list holds words
    bool namesGiven = false; // #columns: named them
    // 0-based columns that a "#... column:N" line leaves out. A set, not a
    // place in `roles`: the number is the file's word, and a list sized by it
    // would take what the file says rather than what it holds.
    QSet<qsizetype> ignored;

    // A numbered "#... column:N" line wins over a name: "#tags column:2" makes column 1 Ignored
    // even if #columns named it a word.
    Role roleOf(qsizetype column) const
    {
        if (ignored.contains(column))
            return Role::Ignored;
        return column < roles.size() ? roles[column] : Role::Word;
    }
};

// Turns a "#separator:" value into its character. Names are trimmed and case-free, but a tab or
// space is compared untrimmed, since trimming would empty it. A null QChar means no separator, and
// the caller then guesses one.
QChar separatorNamed(const QString& value)
{
    const QString name = value.trimmed().toLower();
    if (name == QLatin1String("tab") || value == QLatin1String("\t"))
        return QLatin1Char('\t');
    if (name == QLatin1String("comma"))
        return QLatin1Char(',');
    if (name == QLatin1String("semicolon"))
        return QLatin1Char(';');
    if (name == QLatin1String("space") || value == QLatin1String(" "))
        return QLatin1Char(' ');
    if (name == QLatin1String("pipe"))
        return QLatin1Char('|');
    if (name == QLatin1String("colon"))
        return QLatin1Char(':');
    // Any other single character is taken as it stands, except the double quote, which opens
    // quoted fields.
    if (value.size() == 1 && value[0] != QLatin1Char('"'))
        return value[0];
    return {};
}

// The columns of a row that are read as fields: far more than any list
// has (a foreign word, five translations, phrases, a priority, tags, and
// columns of other programs). Text in a column past them can only be words
// past the fifth translation, and is reported as left out; a row of millions
// of fields takes no more memory than one of these.
constexpr qsizetype maxColumns = 256;

// Reads the fields of one row after another, RFC 4180 style.
class RowReader {
public:
    // The start is the offset past the header lines and the line its number, so the lines reported
    // count the header lines too.
    RowReader(const QString& text, qsizetype start, int line, QChar separator)
        : m_text(text), m_pos(start), m_line(line), m_separator(separator)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    int line() const { return m_line; }

    // Skips a row that holds nothing but separators, blanks and empty quoted
    // fields, as a row of fields does that comes to nothing: true when there
    // was one. Files of many such rows (empty rows between groups, or a
    // hostile file of nothing else) cost a scan, not a row of fields each.
    bool skipEmptyRow()
    {
        const qsizetype size = m_text.size();
        qsizetype i = m_pos;
        // A pair of quotes counts as an empty field only at a field's start, and not before a
        // third quote: `"""` opens a quoted field holding a quote.
        bool fieldStart = true;
        while (i < size) {
            const QChar c = m_text[i];
            if (c == m_separator) {
                fieldStart = true;
                ++i;
            } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                fieldStart = false;
                ++i;
            } else if (fieldStart && c == QLatin1Char('"') && i + 1 < size &&
                       m_text[i + 1] == QLatin1Char('"') &&
                       (i + 2 == size || m_text[i + 2] != QLatin1Char('"'))) {
                fieldStart = false;
                i += 2;
            } else {
                break;
            }
        }
        // Anything else before the line end means the row holds something. m_pos is left where it
        // was, so readRow reads the row from its start. For example, `, ,""` followed by CR LF is
        // skipped as empty.
        if (i < size && m_text[i] != QLatin1Char('\n') && m_text[i] != QLatin1Char('\r'))
            return false;
        m_pos = i;
        // At the end of the text there is no line break to step over.
        if (m_pos < size)
            endLine();
        return true;
    }

    // The next row's fields, the first `most` of them; `kept` says whether
    // the text of a field past them counts, and `moreText` is set when one
    // holds such text. False for a malformed row, with failure's line,
    // column and reason set.
    template <class Counts>
    bool readRow(QStringList& fields, ImportResult& failure, qsizetype most, Counts kept,
                 bool& moreText)
    {
        fields.clear();
        moreText = false;
        for (;;) {
            QString field;
            // A field is quoted only when the quote is its first character; a quote later in a
            // plain field stays part of the text.
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                if (!readQuoted(field, failure))
                    return false;
            } else {
                const qsizetype start = m_pos;
                while (m_pos < m_text.size() && m_text[m_pos] != m_separator &&
                       m_text[m_pos] != QLatin1Char('\n') && m_text[m_pos] != QLatin1Char('\r'))
                    ++m_pos;
                field = m_text.sliced(start, m_pos - start);
            }
            // Once `most` fields are held, later ones are not stored but only checked for text.
            if (fields.size() < most)
                fields.append(std::move(field));
            else if (!moreText && kept(fields.size()) && !field.trimmed().isEmpty())
                moreText = true;
            // The text's end ends the row without a line break.
            if (m_pos >= m_text.size())
                return true;
            // After a separator another field always follows, so "a,b," gives three fields, the
            // last one empty.
            if (m_text[m_pos] == m_separator) {
                ++m_pos;
                continue;
            }
            endLine();
            return true;
        }
    }

private:
    // Called only while m_pos is on a CR or LF. CR LF counts as one break, and a lone CR or LF as
    // one too; m_lineStart gives the 1-based columns of failures.
    void endLine()
    {
        if (m_text[m_pos] == QLatin1Char('\r') && m_pos + 1 < m_text.size() &&
            m_text[m_pos + 1] == QLatin1Char('\n'))
            ++m_pos;
        ++m_pos;
        ++m_line;
        m_lineStart = m_pos;
    }

    bool readQuoted(QString& field, ImportResult& failure)
    {
        // The opening place is kept so that a missing closing quote is reported where the field
        // began, not at the end of the text.
        const int openLine = m_line;
        const qsizetype openColumn = m_pos - m_lineStart + 1;
        ++m_pos;
        for (;;) {
            // The loop jumps from quote to quote, and countLines keeps the line count right across
            // line breaks inside the field.
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_pos);
            const qsizetype end = quote < 0 ? m_text.size() : quote;
            countLines(m_pos, end);
            field.append(QStringView(m_text).sliced(m_pos, end - m_pos));
            if (quote < 0) {
                fail(failure, openLine, openColumn, QStringLiteral("the closing quote is missing"));
                return false;
            }
            m_pos = quote + 1;
            // A doubled quote is one quote of the text, and the field goes on: `"say ""hi"""`
            // reads as say "hi".
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                field.append(QLatin1Char('"'));
                ++m_pos;
                continue;
            }
            // After the closing quote only a separator, a line break or the end may follow; `"a"b`
            // fails at the column of b.
            if (m_pos < m_text.size() && m_text[m_pos] != m_separator &&
                m_text[m_pos] != QLatin1Char('\n') && m_text[m_pos] != QLatin1Char('\r')) {
                fail(failure, m_line, m_pos - m_lineStart + 1,
                     QStringLiteral("a quoted field goes on after its closing quote"));
                return false;
            }
            return true;
        }
    }

    void countLines(qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = m_text[i];
            // A CR counts only when no LF follows it inside the range, so CR LF adds one line.
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && (i + 1 >= to || m_text[i + 1] != QLatin1Char('\n')))) {
                ++m_line;
                m_lineStart = i + 1;
            }
        }
    }

    static void fail(ImportResult& failure, int line, qsizetype column, const QString& reason)
    {
        failure.code = FailureCode::DamagedFile;
        failure.line = line;
        failure.column = static_cast<int>(column);
        failure.reason = reason;
    }

    const QString& m_text;
    qsizetype m_pos;
    int m_line;
    qsizetype m_lineStart = 0;
    QChar m_separator;
};

// The separator the first row holds most of, outside quotes.
QChar guessSeparator(QStringView text)
{
    // Quotes toggle a flag, so separators and line breaks inside a quoted field of the first row
    // do not count. "a;b,c;d" gives two semicolons against one comma, so ';'. A tie, or no
    // separator at all, gives a comma.
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char('\t'))
            ++tabs;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
    }
    if (tabs > 0)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

// Reads the "#key:value" lines at the top; returns where the rows start.
qsizetype readHeaderLines(const QString& text, Layout& layout, int& line,
                          QList<std::pair<QString, int>>& numberedColumns, QString& columnNames)
{
    // A header line must start with '#' and hold a colon; the first line that does not is the
    // first row.
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == QLatin1Char('#')) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r'))
            ++end;
        const QString header = text.sliced(pos + 1, end - pos - 1);
        const qsizetype colon = header.indexOf(QLatin1Char(':'));
        if (colon < 0)
            break; // not a header line: the rows start here
        const QString key = header.first(colon).trimmed().toLower();
        const QString value = header.sliced(colon + 1);
        if (key == QLatin1String("separator")) {
            if (const QChar separator = separatorNamed(value); !separator.isNull()) {
                layout.separator = separator;
                layout.separatorGiven = true;
            }
        } else if (key == QLatin1String("html")) {
            layout.html = value.trimmed().toLower() == QLatin1String("true");
        } else if (key == QLatin1String("columns")) {
            columnNames = value;
        } else if (key.endsWith(QLatin1String(" column"))) {
            bool ok = false;
            const int column = value.trimmed().toInt(&ok);
            if (ok && column >= 1)
                numberedColumns.append({key, column});
        } else if (!key.contains(QLatin1Char(' ')) && !key.isEmpty() &&
                   key != QLatin1String("notetype") && key != QLatin1String("deck") &&
                   key != QLatin1String("tags")) {
            break;
        }
        // Steps over CR, LF or CR LF, and counts the line.
        pos = end;
        if (pos < text.size() && text[pos] == QLatin1Char('\r'))
            ++pos;
        if (pos < text.size() && text[pos] == QLatin1Char('\n'))
            ++pos;
        ++line;
    }
    // Returns 0 when the first line is no header line; the caller takes any larger value as a
    // flash-card export.
    return pos;
}

// allKnown holds only when some name is not blank and every name that is not blank is known.
// "Front,Back," passes, while ",," and "Word,Dog" do not. Blank names take the Word role.
QList<Role> rolesOfNames(const QStringList& names, bool& allKnown)
{
    QList<Role> roles;
    allKnown = true;
    bool anyName = false;
    for (const QString& name : names) {
        bool known = false;
        roles.append(roleOfName(name, known));
        if (!name.trimmed().isEmpty()) {
            anyName = true;
            allKnown = allKnown && known;
        }
    }
    allKnown = allKnown && anyName;
    return roles;
}

// Text that is not a whole number, or lies outside -32768..32767, gives no priority.
std::optional<qint16> priorityOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
}

} // namespace

ImportResult readDelimitedText(const QByteArray& bytes)
{
    ImportResult result;
    const QString text = decodeText(bytes);
    // UTF-16 without a mark is decoded by decodeText, so zero bytes left as characters mean the
    // bytes were not text.
    if (text.contains(QChar(0))) {
        result.code = FailureCode::DamagedFile;
        result.reason = QStringLiteral("the file is neither a KVTML file nor text");
        return result;
    }

    Layout layout;
    int line = 1;
    QList<std::pair<QString, int>> numberedColumns;
    QString columnNames;
    const qsizetype start = readHeaderLines(text, layout, line, numberedColumns, columnNames);
    // Any header line makes the format FlashCards, whatever the separator.
    const bool flashCards = start > 0;
    if (!layout.separatorGiven)
        layout.separator = guessSeparator(QStringView(text).sliced(start));
    result.format = flashCards                              ? ImportFormat::FlashCards
                    : layout.separator == QLatin1Char('\t') ? ImportFormat::TabText
                                                            : ImportFormat::Csv;
    if (!columnNames.isEmpty()) {
        bool allKnown = false;
        QStringList names;
        // The #columns names are split by the file's separator, at most maxColumns of them.
        for (const QStringView name : QStringView(columnNames).tokenize(layout.separator)) {
            if (names.size() == maxColumns)
                break;
            names.append(name.toString());
        }
        layout.roles = rolesOfNames(names, allKnown);
        layout.namesGiven = true;
    }
    // The file numbers columns from 1. The key is not looked at, so any "... column:N" line drops
    // its column.
    for (const auto& [key, column] : numberedColumns)
        layout.ignored.insert(column - 1);

    EntryCollector collector(result);
    RowReader reader(text, start, line, layout.separator);
    QStringList fields;
    bool firstRow = true;
    qsizetype rowsRead = 0;
    while (!reader.atEnd()) {
        const int rowLine = reader.line();
        // An empty row is counted, and it also ends the chance for a later row to be taken as
        // column names.
        if (reader.skipEmptyRow()) {
            ++result.emptyRows;
            firstRow = false;
            continue;
        }
        bool moreText = false;
        const auto kept = [&layout](qsizetype column) {
            return layout.roleOf(column) != Role::Ignored;
        };
        // One malformed row fails the whole import. readRow has set the failure, and entries and
        // losses are dropped so a failed result holds none.
        if (!reader.readRow(fields, result, maxColumns, kept, moreText)) {
            result.entries.clear();
            result.losses.clear();
            return result;
        }
        // Without a #columns line, the first row that is not empty names the columns when all its
        // cells are known names; it then gives no entry. Otherwise it is read as words.
        if (firstRow && !layout.namesGiven) {
            firstRow = false;
            bool allKnown = false;
            QList<Role> named = rolesOfNames(fields, allKnown);
            if (allKnown) {
                layout.roles = named;
                continue;
            }
        }
        firstRow = false;

        RawEntry raw;
        raw.line = rowLine;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const Role role = layout.roleOf(i);
            QString& field = fields[i];
            // HTML is turned into plain text before the role is looked at, so a priority cell is
            // converted too.
            if (layout.html)
                field = plainTextOfHtml(field);
            switch (role) {
            case Role::Word:
                raw.words.append(std::move(field));
                break;
            case Role::Phrases:
                raw.notes.append(std::move(field));
                break;
            case Role::Priority:
                // A cell that is no whole number gives a new word's priority.
                if (!field.trimmed().isEmpty())
                    raw.priority = priorityOf(field).value_or(newWordPriority);
                break;
            case Role::Ignored:
                break;
            }
        }
        // Text past the columns read stands for words past the fifth
        // translation, left out and reported so.
        if (moreText) {
            // Pads the words so that the marker lies past the word fields. EntryCollector then
            // sees text beyond the fifth translation and reports the row as ExtraTranslation.
            while (raw.words.size() <= WordEntry::textCount)
                raw.words.append(QString());
            raw.words.append(QStringLiteral("…"));
        }
        // Rows that are not empty past twice what a list keeps: whatever
        // they hold, the file is more than a list, and reading on would
        // only spend time on rows that cannot all be kept.
        if (++rowsRead > 2 * maxWords + 1) {
            result.code = FailureCode::TooManyWords;
            result.reason = QStringLiteral("it holds more than %1 rows that are not empty, and "
                                           "a list keeps at most %2 words")
                                .arg(2 * maxWords + 1)
                                .arg(maxWords);
            break;
        }
        // add returns false once maxWords entries are held, having set TooManyWords itself.
        if (!collector.add(raw))
            break;
    }
    // Covers both limits: a failed import keeps no entries and no losses.
    if (!result.ok()) {
        result.entries.clear();
        result.losses.clear();
    }
    return result;
}

namespace {

void appendCsvField(Utf8Writer& out, const QString& text)
{
    // Quotes a field that holds a comma, quote, CR, LF, semicolon or tab, so it stays one field
    // under any separator guessSeparator could pick. Blanks at an end are quoted as well.
    const bool quoted = std::any_of(text.cbegin(), text.cend(),
                                    [](QChar c) {
                                        return c == u',' || c == u'"' || c == u'\n' || c == u'\r' ||
                                               c == u';' || c == u'\t';
                                    }) ||
                        (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoted) {
        out.append(text);
        return;
    }
    out.append('"');
    qsizetype from = 0;
    // Each quote is written up to and including itself, then written again: a"b becomes "a""b".
    for (qsizetype quote = text.indexOf(u'"'); quote >= 0; quote = text.indexOf(u'"', from)) {
        out.append(QStringView(text).sliced(from, quote + 1 - from));
        out.append('"');
        from = quote + 1;
    }
    out.append(QStringView(text).sliced(from));
    out.append('"');
}

} // namespace

QByteArray encodeCsv(const QList<WordEntry>& entries)
{
    // Only a starting capacity. 120 covers the mark and header, and 16 per row covers commas,
    // priority and line end. Lengths count UTF-16 units, and a quarter more is added for
    // multi-byte UTF-8 and quoting.
    qsizetype size = 120;
    for (const WordEntry& entry : entries) {
        size += 16;
        for (int field = 0; field < WordEntry::textCount; ++field)
            size += entry.text(field).size();
    }
    Utf8Writer out(size + size / 4);
    out.append(QLatin1StringView("\xEF\xBB\xBF"));
    // Every name here is in roleOfName's table, so a file read back takes this row as names, with
    // its Phrases and Priority columns.
    out.append(QLatin1StringView("Foreign word,Translation 1,Translation 2,Translation 3,"
                                 "Translation 4,Translation 5,Phrases,Priority\r\n"));
    for (const WordEntry& entry : entries) {
        // Each of the textCount texts is followed by a comma, and the priority closes the row.
        for (int field = 0; field < WordEntry::textCount; ++field) {
            appendCsvField(out, entry.text(field));
            out.append(',');
        }
        out.appendNumber(entry.priority);
        out.append(QLatin1StringView("\r\n"));
    }
    return out.take();
}

// Looks entries in list order and fields in order within each. The entry is 1-based and the field
// 0-based, and {0, -1} means no zero character was found.
CsvObstacle firstZeroCharacter(const QList<WordEntry>& entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        for (int field = 0; field < WordEntry::textCount; ++field)
            if (entries[i].text(field).contains(QChar(0)))
                return {static_cast<int>(i) + 1, field};
    return {};
}
