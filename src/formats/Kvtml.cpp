#include "Kvtml.h"

#include "EntryCollector.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

using namespace Qt::StringLiterals;

class KvtmlReader {
public:
    explicit KvtmlReader(const QByteArray& bytes) : m_xml(bytes) {}

    ImportResult read()
    {
        ImportResult result;
        result.format = ImportFormat::Kvtml;
        if (!readDocument()) {
            result.code = FailureCode::DamagedFile;
            result.line = static_cast<int>(m_xml.lineNumber());
            result.column = static_cast<int>(m_xml.columnNumber());
            result.reason = m_reason.isEmpty() ? m_xml.errorString() : m_reason;
            return result;
        }
        collectInOrder(result);
        if (!result.ok()) {
            result.entries.clear();
            result.losses.clear();
        }
        return result;
    }

private:
    struct Entry {
        RawEntry raw;
        std::optional<int> foreignGrade;
        std::optional<int> translationGrade;
        bool taken = false;
    };

    bool fail(const QString& reason)
    {
        m_reason = reason;
        return false;
    }

    // Moves to the next start or end element below the current depth;
    // false at the end of the element being read or on an error.
    bool nextChild(int depth)
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > maxKvtmlDepth) {
                    m_tooDeep = true;
                    return false;
                }
                return true;
            }
            if (token == QXmlStreamReader::EndElement) {
                --m_depth;
                if (m_depth < depth)
                    return false;
                continue;
            }
            if (token == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty()) {
                m_entities = true;
                return false;
            }
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return false;
        }
    }

    bool failed() const { return m_xml.hasError() || m_tooDeep || m_entities; }

    bool readDocument()
    {
        if (!nextChild(0)) {
            if (m_entities)
                return fail(u"the file declares entities of its own"_s);
            return fail(m_xml.hasError() ? m_xml.errorString()
                                         : u"the file holds no XML element"_s);
        }
        if (m_xml.name() != "kvtml"_L1)
            return fail(
                u"the file is XML, but not a KVTML vocabulary (its first element is <%1>)"_s.arg(
                    m_xml.name().toString()));
        const int depth = m_depth;
        while (nextChild(depth)) {
            const QStringView name = m_xml.name();
            if (name == "identifiers"_L1)
                readIdentifiers();
            else if (name == "entries"_L1)
                readEntries();
            else if (name == "lessons"_L1)
                readLessons();
            else if (name == "e"_L1)
                readOldEntry();
            else
                skipElement();
            if (failed())
                break;
        }
        if (m_tooDeep)
            return fail(u"the elements are nested deeper than %1 levels"_s.arg(maxKvtmlDepth));
        if (m_entities)
            return fail(u"the file declares entities of its own"_s);
        if (m_xml.hasError())
            return false;
        // Whatever follows the root element must still be well-formed.
        while (!m_xml.atEnd())
            if (m_xml.readNext() == QXmlStreamReader::Invalid)
                return false;
        return !m_xml.hasError();
    }

    void skipElement()
    {
        const int depth = m_depth;
        while (nextChild(depth)) {
        }
    }

    // The text of the current element, child elements left out.
    QString readText()
    {
        QString text;
        const int depth = m_depth;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                text += m_xml.text();
            } else if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > maxKvtmlDepth) {
                    m_tooDeep = true;
                    return text;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (--m_depth < depth)
                    return text;
            } else if (token == QXmlStreamReader::Invalid) {
                return text;
            }
        }
    }

    int columnOfIdentifier(const QString& id)
    {
        const auto it = m_columns.constFind(id);
        if (it != m_columns.cend())
            return *it;
        // Without a list of identifiers, a number is its own column.
        bool number = false;
        const int column = id.toInt(&number);
        if (!m_identifiersDeclared && number && column >= 0 && column < 1000)
            return column;
        return addColumn(id);
    }

    int addColumn(const QString& id)
    {
        const int column = static_cast<int>(m_columns.size());
        m_columns.insert(id, column);
        return column;
    }

    void readIdentifiers()
    {
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() == "identifier"_L1) {
                const QString id = m_xml.attributes().value("id"_L1).toString();
                if (!m_columns.contains(id))
                    addColumn(id);
                m_identifiersDeclared = true;
            }
            skipElement();
        }
    }

    void readEntries()
    {
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() == "entry"_L1)
                readEntry();
            else
                skipElement();
        }
    }

    void newEntry(const QString& id, bool& duplicate)
    {
        Entry& entry = m_entries.emplace_back();
        entry.raw.line = static_cast<int>(m_xml.lineNumber());
        duplicate = m_entryIndex.contains(id);
        if (!duplicate)
            m_entryIndex.insert(id, m_entries.size() - 1);
    }

    void readEntry()
    {
        const QString id = m_xml.attributes().value("id"_L1).toString();
        bool duplicate = false;
        newEntry(id, duplicate);
        const qsizetype index = m_entries.size() - 1;
        if (id.isEmpty() || duplicate)
            m_unreadable.append(index);
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() != "translation"_L1) {
                skipElement();
                continue;
            }
            const int column = columnOfIdentifier(m_xml.attributes().value("id"_L1).toString());
            readTranslation(m_entries[index], column);
        }
    }

    void readTranslation(Entry& entry, int column)
    {
        RawEntry& raw = entry.raw;
        if (raw.words.size() <= column)
            raw.words.resize(column + 1);
        QString comment, example, paraphrase;
        const int depth = m_depth;
        while (nextChild(depth)) {
            const QStringView name = m_xml.name();
            if (name == "text"_L1) {
                raw.words[column] = readText();
            } else if (column == 0 && name == "comment"_L1) {
                comment = readText();
            } else if (column == 0 && name == "example"_L1) {
                example = readText();
            } else if (column == 0 && name == "paraphrase"_L1) {
                paraphrase = readText();
            } else if (name == "grade"_L1 && column <= 1) {
                const std::optional<int> grade = readGrade();
                std::optional<int>& slot =
                    column == 0 ? entry.foreignGrade : entry.translationGrade;
                if (!slot)
                    slot = grade;
            } else {
                skipElement();
            }
        }
        if (column == 0)
            raw.notes = {comment, example, paraphrase};
    }

    std::optional<int> readGrade()
    {
        std::optional<int> grade;
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() == "currentgrade"_L1) {
                bool ok = false;
                const int value = readText().trimmed().toInt(&ok);
                if (ok)
                    grade = value;
            } else {
                skipElement();
            }
        }
        return grade;
    }

    // Lessons hold references to entries, and lessons of their own.
    void readLessons()
    {
        const int depth = m_depth;
        while (nextChild(depth)) {
            const QStringView name = m_xml.name();
            if (name == "entry"_L1)
                m_lessonOrder.append(m_xml.attributes().value("id"_L1).toString());
            else if (name != "container"_L1)
                skipElement();
            // A container's children are read by this same loop, in
            // document order, at whatever depth.
        }
    }

    // KVTML 1.x: <e><o>foreign</o><t g="2;3">translation</t>...</e>.
    void readOldEntry()
    {
        bool duplicate = false;
        const qsizetype index = m_entries.size();
        newEntry(QString::number(index), duplicate);
        const int depth = m_depth;
        while (nextChild(depth)) {
            const QStringView name = m_xml.name();
            Entry& entry = m_entries[index];
            if (name == "o"_L1 || name == "t"_L1) {
                if (name == "o"_L1 && !entry.raw.words.isEmpty()) {
                    skipElement();
                    continue;
                }
                if (name == "t"_L1 && entry.raw.words.isEmpty())
                    entry.raw.words.append(QString());
                const QString grade = m_xml.attributes().value("g"_L1).toString();
                if (name == "t"_L1 && entry.raw.words.size() == 1 && !grade.isEmpty()) {
                    bool ok = false;
                    const int value = grade.section(QLatin1Char(';'), 0, 0).toInt(&ok);
                    if (ok)
                        entry.translationGrade = value;
                }
                const QString text = readText();
                m_entries[index].raw.words.append(text);
            } else {
                skipElement();
            }
        }
    }

    void collectInOrder(ImportResult& result)
    {
        EntryCollector collector(result);
        auto take = [&](qsizetype index) {
            Entry& entry = m_entries[index];
            if (entry.taken)
                return true;
            entry.taken = true;
            if (const std::optional<int> grade =
                    entry.translationGrade ? entry.translationGrade : entry.foreignGrade)
                entry.raw.priority = priorityOfGrade(*grade);
            return collector.add(entry.raw);
        };
        for (qsizetype index : std::as_const(m_unreadable)) {
            m_entries[index].taken = true;
            collector.skipUnreadable(m_entries[index].raw.line);
        }
        for (const QString& id : std::as_const(m_lessonOrder)) {
            const auto it = m_entryIndex.constFind(id);
            if (it != m_entryIndex.cend() && !take(*it))
                return;
        }
        for (qsizetype index = 0; index < m_entries.size(); ++index)
            if (!take(index))
                return;
    }

    QXmlStreamReader m_xml;
    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_entities = false;
    QString m_reason;
    QHash<QString, int> m_columns;
    bool m_identifiersDeclared = false;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_entryIndex;
    QList<qsizetype> m_unreadable;
    QStringList m_lessonOrder;
};

// XML 1.0 carries no control characters but tab, line feed and carriage return.
qsizetype firstControlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return i;
    }
    return -1;
}

// An element of text. A carriage return is written as a reference, since
// XML readers turn a literal CR LF into a line feed alone.
void writeTextElement(QXmlStreamWriter& xml, const QString& name, const QString& text)
{
    xml.writeStartElement(name);
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = text.indexOf(QLatin1Char('\r'), from)) {
        xml.writeCharacters(text.sliced(from, cr - from));
        xml.writeEntityReference(u"#13"_s);
        from = cr + 1;
    }
    xml.writeCharacters(text.sliced(from));
    xml.writeEndElement();
}

} // namespace

ImportResult readKvtml(const QByteArray& bytes)
{
    return KvtmlReader(bytes).read();
}

int gradeOfPriority(int priority)
{
    return priority >= 5 ? 0 : 6 - std::max(priority, 1);
}

qint16 priorityOfGrade(int grade)
{
    if (grade <= 1)
        return 5;
    return static_cast<qint16>(std::max(1, 6 - grade));
}

KvtmlEncoding encodeKvtml(const QList<WordEntry>& entries, const QString& title)
{
    KvtmlEncoding result;
    int translations = 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        for (int field = 0; field < WordEntry::textCount; ++field) {
            const QString& text = entry.text(field);
            if (field >= 1 && field <= 5 && !text.isEmpty())
                translations = std::max(translations, field);
            if (const qsizetype at = firstControlCharacter(text); at >= 0) {
                result.entryPosition = static_cast<int>(i) + 1;
                result.field = field;
                result.character = text.mid(at, 1);
                return result;
            }
        }
    }

    QByteArray& bytes = result.bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(
        u"<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"_s);
    xml.writeStartElement(u"kvtml"_s);
    xml.writeAttribute(u"version"_s, u"2.0"_s);
    xml.writeStartElement(u"information"_s);
    xml.writeTextElement(u"generator"_s, u"Lexiprobe"_s);
    xml.writeTextElement(u"title"_s, title);
    xml.writeEndElement();

    xml.writeStartElement(u"identifiers"_s);
    for (int column = 0; column <= translations; ++column) {
        xml.writeStartElement(u"identifier"_s);
        xml.writeAttribute(u"id"_s, QString::number(column));
        xml.writeTextElement(u"name"_s,
                             column == 0 ? u"Foreign word"_s : u"Translation %1"_s.arg(column));
        xml.writeTextElement(u"locale"_s, u"en"_s);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(u"entries"_s);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        xml.writeStartElement(u"entry"_s);
        xml.writeAttribute(u"id"_s, QString::number(i));
        for (int column = 0; column <= translations; ++column) {
            const QString& text = entry.text(column);
            const bool graded = column == 1 && gradeOfPriority(entry.priority) > 0;
            const bool withPhrases = column == 0 && !entry.phrases.isEmpty();
            // The first two are always written, so every entry has a row.
            if (column > 1 && text.isEmpty())
                continue;
            xml.writeStartElement(u"translation"_s);
            xml.writeAttribute(u"id"_s, QString::number(column));
            writeTextElement(xml, u"text"_s, text);
            if (withPhrases)
                writeTextElement(xml, u"comment"_s, entry.phrases);
            if (graded) {
                xml.writeStartElement(u"grade"_s);
                xml.writeAttribute(u"fromid"_s, u"0"_s);
                xml.writeTextElement(u"currentgrade"_s,
                                     QString::number(gradeOfPriority(entry.priority)));
                xml.writeTextElement(u"count"_s, u"1"_s);
                xml.writeTextElement(u"errorcount"_s, u"0"_s);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(u"lessons"_s);
    xml.writeStartElement(u"container"_s);
    xml.writeTextElement(u"name"_s, title);
    xml.writeTextElement(u"inpractice"_s, u"true"_s);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        xml.writeEmptyElement(u"entry"_s);
        xml.writeAttribute(u"id"_s, QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return result;
}
