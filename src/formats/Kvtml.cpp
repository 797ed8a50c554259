#include "Kvtml.h"

#include "EntryCollector.h"
#include "FastXml.h"
#include "Utf8Writer.h"
#include "wordfile/WordFile.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

using namespace Qt::StringLiterals;

// The foreign word, five translations, and one place to tell there were more.
constexpr int keptColumns = WordEntry::textCount;

int codeOf(QChar c)
{
    return c.unicode();
}
int codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// The value of "0", "17" or "123456", or -1 for anything else ("07", "x").
template <class Text> int plainNumber(const Text& value)
{
    if (value.isEmpty() || value.size() > 6 || (value.size() > 1 && codeOf(value[0]) == '0'))
        return -1;
    int number = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int code = codeOf(value[i]);
        if (code < '0' || code > '9')
            return -1;
        number = number * 10 + (code - '0');
    }
    return number;
}

// QXmlStreamReader with the few calls the KVTML reader makes, as FastXml has them.
class QtXml {
public:
    using TokenType = QXmlStreamReader::TokenType;

    explicit QtXml(const QByteArray& bytes) : m_xml(bytes) {}

    TokenType readNext() { return m_xml.readNext(); }
    bool atEnd() const { return m_xml.atEnd(); }
    QStringView name() const { return m_xml.name(); }
    QString nameString() const { return m_xml.name().toString(); }
    QString attribute(QLatin1StringView name) const
    {
        return m_xml.attributes().value(name).toString();
    }
    int numberAttribute(QLatin1StringView name) const
    {
        return plainNumber(m_xml.attributes().value(name));
    }
    void appendText(QString& text) const { text += m_xml.text(); }
    qint64 lineNumber() const { return m_xml.lineNumber(); }
    qint64 columnNumber() const { return m_xml.columnNumber(); }
    bool hasError() const { return m_xml.hasError(); }
    QString errorString() const { return m_xml.errorString(); }
    bool declaresEntities() const
    {
        return m_xml.tokenType() == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty();
    }

private:
    QXmlStreamReader m_xml;
};

// The parts of FastXml's answers that only QXmlStreamReader gives: FastXml
// stops at every fault, and the file is then read again with QtXml.
class QuickXml : public FastXml {
public:
    using FastXml::FastXml;
    qint64 columnNumber() const { return 0; }
    bool hasError() const { return unsupported(); }
    QString errorString() const { return {}; }
    bool declaresEntities() const { return false; }
    int numberAttribute(QLatin1StringView name) const { return plainNumber(rawAttribute(name)); }
};

template <class Xml> class KvtmlReader {
public:
    explicit KvtmlReader(const QByteArray& bytes) : m_xml(bytes)
    {
        // An entry with its translations, its place in a lesson and the
        // file's indentation takes some 500 bytes; a list reserved from that
        // seldom grows, and an overestimate costs memory on the largest files.
        m_entries.reserve(std::min<qsizetype>(bytes.size() / 500 + 1, maxWords + 1));
    }

    ImportResult read()
    {
        ImportResult result;
        result.format = ImportFormat::Kvtml;
        const bool read = readDocument();
        if (m_tooMany) {
            result.code = FailureCode::TooManyWords;
            return result;
        }
        if (!read) {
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
        if (m_tooMany)
            return false;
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
            if (m_xml.declaresEntities()) {
                m_entities = true;
                return false;
            }
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return false;
        }
    }

    bool failed() const { return m_xml.hasError() || m_tooDeep || m_entities || m_tooMany; }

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
                    m_xml.nameString()));
        const int depth = m_depth;
        while (nextChild(depth)) {
            const auto name = m_xml.name();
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
        if (m_tooMany)
            return false;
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
        // Put together in one buffer kept from text to text, then copied
        // into a string of its own size: the list keeps every text long, and
        // one allocation each is the least it can cost.
        m_text.resize(0);
        const int depth = m_depth;
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                m_xml.appendText(m_text);
            } else if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > maxKvtmlDepth) {
                    m_tooDeep = true;
                    break;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (--m_depth < depth)
                    break;
            } else if (token == QXmlStreamReader::Invalid) {
                break;
            }
        }
        return m_text.isEmpty() ? QString() : QString(m_text.constData(), m_text.size());
    }

    // An id attribute: most files number their entries and languages 0, 1,
    // 2, ...; those are kept as numbers, without a string each.
    struct Id {
        int number = -1;
        QString text; // when it is no such number
    };

    // Values by id: the numbered ids in a list, any other in a hash; -1 for
    // an id not there.
    template <typename T> class IdTable {
    public:
        T value(const Id& id) const
        {
            if (id.number >= 0)
                return id.number < m_byNumber.size() ? m_byNumber[id.number] : -1;
            return m_byText.value(id.text, -1);
        }
        void insert(const Id& id, T value)
        {
            if (id.number >= 0) {
                if (m_byNumber.size() <= id.number)
                    m_byNumber.resize(id.number + 1, -1);
                m_byNumber[id.number] = value;
            } else {
                m_byText.insert(id.text, value);
            }
        }

    private:
        QList<T> m_byNumber;
        QHash<QString, T> m_byText;
    };

    Id readId()
    {
        if (const int number = m_xml.numberAttribute("id"_L1); number >= 0)
            return {number, {}};
        QString text = m_xml.attribute("id"_L1);
        if (const int number = smallNumber(text); number >= 0)
            return {number, {}};
        return {-1, std::move(text)};
    }

    int knownColumn(const Id& id) const { return m_columns.value(id); }

    int columnOfIdentifier(const Id& id)
    {
        if (const int column = knownColumn(id); column >= 0)
            return column;
        // Without a list of identifiers, a number is its own column.
        if (!m_identifiersDeclared && id.number >= 0 && id.number < 1000)
            return id.number;
        return addColumn(id);
    }

    int addColumn(const Id& id)
    {
        const int column = m_columnCount++;
        m_columns.insert(id, column);
        return column;
    }

    void readIdentifiers()
    {
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() == "identifier"_L1) {
                const Id id = readId();
                if (knownColumn(id) < 0)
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

    static int smallNumber(const QString& id)
    {
        bool ok = false;
        const int number = id.toInt(&ok);
        return ok && number >= 0 && number < 1000000 && id == QString::number(number) ? number : -1;
    }

    qsizetype indexOfEntry(const Id& id) const { return m_entryIndex.value(id); }

    void newEntry(const Id& id, bool& duplicate)
    {
        // Past twice the entries a list may hold, even of empty ones, the
        // file is refused rather than read on into the memory.
        if (m_entries.size() >= 2 * maxWords + 2) {
            m_tooMany = true;
            duplicate = false;
            return;
        }
        Entry& entry = m_entries.emplace_back();
        entry.raw.line = static_cast<int>(m_xml.lineNumber());
        duplicate = indexOfEntry(id) >= 0;
        if (!duplicate)
            m_entryIndex.insert(id, m_entries.size() - 1);
    }

    void readEntry()
    {
        const Id id = readId();
        bool duplicate = false;
        newEntry(id, duplicate);
        const qsizetype index = m_entries.size() - 1;
        if ((id.number < 0 && id.text.isEmpty()) || duplicate)
            m_unreadable.append(index);
        const int depth = m_depth;
        while (nextChild(depth)) {
            if (m_xml.name() != "translation"_L1) {
                skipElement();
                continue;
            }
            const int column = columnOfIdentifier(readId());
            readTranslation(m_entries[index], column);
        }
    }

    void readTranslation(Entry& entry, int column)
    {
        RawEntry& raw = entry.raw;
        // Languages past the fifth translation share the last place: one of
        // them is enough to report that they are left out.
        column = std::min(column, keptColumns - 1);
        if (raw.words.size() <= column) {
            raw.words.reserve(std::min(std::max(column + 1, m_columnCount), keptColumns));
            raw.words.resize(column + 1);
        }
        QString comment, example, paraphrase;
        const int depth = m_depth;
        while (nextChild(depth)) {
            const auto name = m_xml.name();
            if (name == "text"_L1) {
                QString text = readText();
                if (column < keptColumns - 1 || raw.words[column].isEmpty())
                    raw.words[column] = std::move(text);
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
            for (QString* note : {&comment, &example, &paraphrase})
                if (!note->isEmpty())
                    raw.notes.append(std::move(*note));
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
            const auto name = m_xml.name();
            if (name == "entry"_L1) {
                if (m_lessonOrder.size() >= 4 * maxWords)
                    m_tooMany = true;
                else
                    m_lessonOrder.append(readId());
            } else if (name != "container"_L1)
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
        newEntry(Id{static_cast<int>(std::min<qsizetype>(index, 999999)), {}}, duplicate);
        if (m_tooMany)
            return;
        const int depth = m_depth;
        while (nextChild(depth)) {
            const auto name = m_xml.name();
            Entry& entry = m_entries[index];
            if (name == "o"_L1 || name == "t"_L1) {
                if (name == "o"_L1 && !entry.raw.words.isEmpty()) {
                    skipElement();
                    continue;
                }
                if (name == "t"_L1 && entry.raw.words.isEmpty())
                    entry.raw.words.append(QString());
                const QString grade = m_xml.attribute("g"_L1);
                if (name == "t"_L1 && entry.raw.words.size() == 1 && !grade.isEmpty()) {
                    bool ok = false;
                    const int value = grade.section(QLatin1Char(';'), 0, 0).toInt(&ok);
                    if (ok)
                        entry.translationGrade = value;
                }
                QString text = readText();
                QStringList& words = m_entries[index].raw.words;
                if (words.size() < keptColumns)
                    words.append(std::move(text));
                else if (words.last().isEmpty())
                    words.last() = std::move(text);
            } else {
                skipElement();
            }
        }
    }

    void collectInOrder(ImportResult& result)
    {
        result.entries.reserve(std::min<qsizetype>(m_entries.size(), maxWords));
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
        for (const Id& reference : std::as_const(m_lessonOrder)) {
            const qsizetype index = indexOfEntry(reference);
            if (index >= 0 && !take(index))
                return;
        }
        for (qsizetype index = 0; index < m_entries.size(); ++index)
            if (!take(index))
                return;
    }

    Xml m_xml;
    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_tooMany = false;
    bool m_entities = false;
    QString m_reason;
    QString m_text;                // the text being read
    IdTable<int> m_columns; // languages by id
    int m_columnCount = 0;
    bool m_identifiersDeclared = false;
    QList<Entry> m_entries;
    IdTable<qsizetype> m_entryIndex; // indexes into m_entries
    QList<qsizetype> m_unreadable;
    QList<Id> m_lessonOrder;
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

// Text as XML content: the markup characters as references, and a carriage
// return too, since XML readers turn a literal CR LF into a line feed alone.
void appendEscaped(Utf8Writer& out, const QString& text)
{
    const auto special = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'\r'; };
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!special(c))
            continue;
        out.append(QStringView(text).sliced(from, i - from));
        from = i + 1;
        out.append(c == u'&'   ? "&amp;"_L1
                   : c == u'<' ? "&lt;"_L1
                   : c == u'>' ? "&gt;"_L1
                               : "&#13;"_L1);
    }
    out.append(QStringView(text).sliced(from));
}

void appendElement(Utf8Writer& out, QLatin1StringView indent, QLatin1StringView name,
                   const QString& text)
{
    out.append(indent);
    out.append('<');
    out.append(name);
    out.append('>');
    appendEscaped(out, text);
    out.append("</"_L1);
    out.append(name);
    out.append(">\n"_L1);
}

} // namespace

ImportResult readKvtml(const QByteArray& bytes)
{
    ImportResult quick = KvtmlReader<QuickXml>(bytes).read();
    if (quick.code != FailureCode::DamagedFile)
        return quick;
    return readKvtmlWithQt(bytes);
}

ImportResult readKvtmlWithQt(const QByteArray& bytes)
{
    return KvtmlReader<QtXml>(bytes).read();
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

    // Written by hand rather than with QXmlStreamWriter: the largest list
    // is some 20 MB of XML, and one pass over a string keeps its export fast.
    qsizetype size = 1024;
    for (const WordEntry& entry : entries) {
        size += 200 + 60 * translations;
        for (int field = 0; field < WordEntry::textCount; ++field)
            size += entry.text(field).size();
    }
    Utf8Writer out(size + size / 4);
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
               "<kvtml version=\"2.0\">\n"
               " <information>\n"
               "  <generator>Lexiprobe</generator>\n"_L1);
    appendElement(out, "  "_L1, "title"_L1, title);
    out.append(" </information>\n <identifiers>\n"_L1);
    for (int column = 0; column <= translations; ++column) {
        out.append("  <identifier id=\""_L1);
        out.appendNumber(column);
        out.append("\">\n"_L1);
        appendElement(out, "   "_L1, "name"_L1,
                      column == 0 ? u"Foreign word"_s : u"Translation %1"_s.arg(column));
        out.append("   <locale>en</locale>\n  </identifier>\n"_L1);
    }
    out.append(" </identifiers>\n <entries>\n"_L1);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        out.append("  <entry id=\""_L1);
        out.appendNumber(i);
        out.append("\">\n"_L1);
        for (int column = 0; column <= translations; ++column) {
            const QString& text = entry.text(column);
            // The first two are always written, so every entry has a row.
            if (column > 1 && text.isEmpty())
                continue;
            out.append("   <translation id=\""_L1);
            out.appendNumber(column);
            out.append("\">\n"_L1);
            appendElement(out, "    "_L1, "text"_L1, text);
            if (column == 0 && !entry.phrases.isEmpty())
                appendElement(out, "    "_L1, "comment"_L1, entry.phrases);
            if (const int grade = gradeOfPriority(entry.priority); column == 1 && grade > 0) {
                out.append("    <grade fromid=\"0\">\n     <currentgrade>"_L1);
                out.appendNumber(grade);
                out.append("</currentgrade>\n     <count>1</count>\n"
                           "     <errorcount>0</errorcount>\n    </grade>\n"_L1);
            }
            out.append("   </translation>\n"_L1);
        }
        out.append("  </entry>\n"_L1);
    }
    out.append(" </entries>\n <lessons>\n  <container>\n"_L1);
    appendElement(out, "   "_L1, "name"_L1, title);
    out.append("   <inpractice>true</inpractice>\n"_L1);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        out.append("   <entry id=\""_L1);
        out.appendNumber(i);
        out.append("\"/>\n"_L1);
    }
    out.append("  </container>\n </lessons>\n</kvtml>\n"_L1);
    result.bytes = out.take();
    return result;
}
