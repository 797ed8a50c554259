/*
 * Reads UTF-8 XML of a narrow shape and hands back QXmlStreamReader token types, or sets
 * m_unsupported at the first thing outside that shape so the caller can read the file with
 * QXmlStreamReader instead. The constructor skips a byte order mark, checks the whole buffer's
 * encoding once, and reads an optional declaration. Each readNext() call then moves m_pos through
 * the buffer and keeps a stack of open element names to match end tags. Names, attribute values
 * and text stay as views into the caller's bytes and are decoded only when attribute() or
 * appendText() asks. lineNumber() counts newlines lazily from where its last call stopped.
 */
#include "FastXml.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A character XML 1.0 allows.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

FastXml::FastXml(const QByteArray& bytes) : m_data(bytes.constData()), m_size(bytes.size())
{
    // The mark's three bytes are never part of the document, so every scan starts after them;
    // m_countedTo starts there too, so lineNumber() never rescans them.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    m_countedTo = m_pos;
    // The whole buffer is checked once up front, so later steps can treat every byte as part of
    // valid UTF-8 with only characters XML allows.
    if (!validateBytes())
        m_unsupported = true;
    else if (QByteArrayView(m_data + m_pos, m_size - m_pos).startsWith("<?xml") &&
             !readDeclaration())
        m_unsupported = true;
}

FastXml::TokenType FastXml::stop()
{
    // Both flags are set, so every later readNext() returns Invalid at once through its m_done
    // test.
    m_unsupported = true;
    m_done = true;
    return QXmlStreamReader::Invalid;
}

// Valid UTF-8 of characters XML allows, eight ASCII bytes at a time where it can.
bool FastXml::validateBytes() const
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_data);
    const qsizetype n = m_size;
    qsizetype i = m_pos;
    constexpr quint64 high = 0x8080808080808080ULL;
    constexpr quint64 ones = 0x0101010101010101ULL;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            // No byte with the high bit, none below 0x20: printable ASCII.
            if (((word | ((word - ones * 0x20) & ~word)) & high) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        int length;
        char32_t code;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A multi-byte sequence cut off by the end of the buffer is refused rather than read past
        // it.
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms are refused: for example C1 81 decodes to 0x41, which is below the
        // two-byte minimum 0x80.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || !isXmlChar(code))
            return false;
        i += length;
    }
    return true;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?> at the very start.
bool FastXml::readDeclaration()
{
    const qsizetype start = m_pos;
    const char* end = static_cast<const char*>(
        memmem(m_data + start, static_cast<size_t>(m_size - start), "?>", 2));
    if (!end)
        return false;
    // The text between "<?xml" and "?>", e.g. ` version="1.0" encoding="UTF-8"`; it must start
    // with a blank so that a name such as "<?xmlfoo" is not taken as a declaration.
    const QByteArray declaration(m_data + start + 5, end - (m_data + start + 5));
    if (declaration.isEmpty() || !isBlank(declaration[0]))
        return false;
    // simplified() collapses blank runs, so each part must be key="value" with no blanks around
    // '='; `version = "1.0"` splits into three parts and is refused.
    const QList<QByteArray> parts = declaration.simplified().split(' ');
    bool sawVersion = false;
    for (const QByteArray& part : parts) {
        const qsizetype eq = part.indexOf('=');
        // The value needs at least two bytes after '=', enough for its opening and closing quote.
        if (eq <= 0 || part.size() < eq + 3)
            return false;
        const QByteArray key = part.first(eq);
        QByteArray value = part.sliced(eq + 1);
        if ((value.front() != '"' && value.front() != '\'') || value.back() != value.front())
            return false;
        value = value.sliced(1, value.size() - 2).toLower();
        // Version must come first: the encoding and standalone branches need sawVersion. Values
        // are compared in lower case, so "UTF-8" matches "utf-8".
        if (key == "version" && !sawVersion && value == "1.0")
            sawVersion = true;
        else if (key == "encoding" && sawVersion && (value == "utf-8" || value == "utf8"))
            continue;
        else if (key == "standalone" && sawVersion && (value == "yes" || value == "no"))
            continue;
        else
            return false;
    }
    if (!sawVersion)
        return false;
    // Reading goes on just past "?>".
    m_pos = end - m_data + 2;
    return true;
}

bool FastXml::skipPast(QByteArrayView end)
{
    const char* found =
        static_cast<const char*>(memmem(m_data + m_pos, static_cast<size_t>(m_size - m_pos),
                                        end.data(), static_cast<size_t>(end.size())));
    if (!found)
        return false;
    // On success m_pos lands just after the match; on failure it is left unchanged.
    m_pos = found - m_data + end.size();
    return true;
}

// <!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://..."> without an internal subset.
bool FastXml::skipDoctype()
{
    if (m_sawDoctype || m_sawRoot)
        return false;
    // Set before the checks, so a second DOCTYPE is refused even when the first one failed.
    m_sawDoctype = true;
    // Nine is the length of "<!DOCTYPE", which readNext() has already matched.
    qsizetype i = m_pos + 9;
    if (i >= m_size || !isBlank(m_data[i]))
        return false;
    char quote = 0;
    for (; i < m_size; ++i) {
        const char c = m_data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[' || c == '<') {
            return false;
        } else if (c == '>') {
            m_pos = i + 1;
            return true;
        }
    }
    return false;
}

bool FastXml::readName(QLatin1StringView& name)
{
    const qsizetype start = m_pos;
    if (m_pos >= m_size || !isNameStart(m_data[m_pos]))
        return false;
    // ':' is not a name character, so a prefixed name such as "a:b" stops at the colon and the tag
    // is then refused.
    while (m_pos < m_size && isNameChar(m_data[m_pos]))
        ++m_pos;
    name = QLatin1StringView(m_data + start, m_pos - start);
    return true;
}

FastXml::TokenType FastXml::readStartTag()
{
    if (m_rootClosed)
        return stop();
    ++m_pos; // '<'
    // Names starting with "xml" in any case are refused; for attributes below this also refuses
    // xmlns declarations.
    if (!readName(m_name) || m_name.startsWith(QLatin1StringView("xml"), Qt::CaseInsensitive))
        return stop();
    m_attributes.clear();
    for (;;) {
        // Taken before the blanks are skipped, so an attribute written right after the name or a
        // closing quote, as in a="1"b="2", is refused.
        const bool blank = m_pos < m_size && isBlank(m_data[m_pos]);
        while (m_pos < m_size && isBlank(m_data[m_pos]))
            ++m_pos;
        if (m_pos >= m_size)
            return stop();
        if (m_data[m_pos] == '>') {
            ++m_pos;
            break;
        }
        if (m_data[m_pos] == '/') {
            if (m_pos + 1 >= m_size || m_data[m_pos + 1] != '>')
                return stop();
            m_pos += 2;
            // <name/> becomes a StartElement now and an EndElement on the next readNext(), with
            // m_name still naming it.
            m_pendingEnd = true;
            break;
        }
        Attribute attribute;
        if (!blank || !readName(attribute.name) ||
            attribute.name.startsWith(QLatin1StringView("xml"), Qt::CaseInsensitive))
            return stop();
        while (m_pos < m_size && isBlank(m_data[m_pos]))
            ++m_pos;
        if (m_pos >= m_size || m_data[m_pos] != '=')
            return stop();
        ++m_pos;
        while (m_pos < m_size && isBlank(m_data[m_pos]))
            ++m_pos;
        if (m_pos >= m_size || (m_data[m_pos] != '"' && m_data[m_pos] != '\''))
            return stop();
        const char quote = m_data[m_pos++];
        const char* close = static_cast<const char*>(
            memchr(m_data + m_pos, quote, static_cast<size_t>(m_size - m_pos)));
        if (!close)
            return stop();
        // The value is a view into the buffer: references are left as written and are decoded only
        // by attribute().
        attribute.value = QByteArrayView(m_data + m_pos, close - (m_data + m_pos));
        if (attribute.value.contains('<'))
            return stop();
        // Unknown references are refused here, so decodeInto() can later assume that each '&' has
        // a ';' and a value.
        if (!referencesKnown(attribute.value))
            return stop();
        for (const Attribute& other : std::as_const(m_attributes))
            if (other.name == attribute.name)
                return stop();
        m_attributes.append(attribute);
        m_pos = close - m_data + 1;
    }
    // A second root element after the first has closed is refused at the m_rootClosed test above.
    m_open.append(m_name);
    m_sawRoot = true;
    return QXmlStreamReader::StartElement;
}

FastXml::TokenType FastXml::readEndTag()
{
    m_pos += 2; // "</"
    QLatin1StringView name;
    if (!readName(name))
        return stop();
    while (m_pos < m_size && isBlank(m_data[m_pos]))
        ++m_pos;
    // The end tag must name the innermost open element; a stray end tag with nothing open is
    // refused.
    if (m_pos >= m_size || m_data[m_pos] != '>' || m_open.isEmpty() || m_open.last() != name)
        return stop();
    ++m_pos;
    m_name = name;
    m_open.removeLast();
    // Closing the last open element ends the root; only blanks, comments and the end of the buffer
    // may follow.
    m_rootClosed = m_open.isEmpty();
    return QXmlStreamReader::EndElement;
}

FastXml::TokenType FastXml::readNext()
{
    if (m_done)
        return m_unsupported ? QXmlStreamReader::Invalid : QXmlStreamReader::EndDocument;
    if (m_unsupported)
        return stop();
    if (m_pendingEnd) {
        m_pendingEnd = false;
        // The pending end closes the element that readStartTag() just opened.
        m_open.removeLast();
        m_rootClosed = m_open.isEmpty();
        return QXmlStreamReader::EndElement;
    }
    for (;;) {
        if (m_pos >= m_size) {
            // Ending with elements still open, or with no root at all, counts as unsupported.
            if (!m_rootClosed)
                return stop();
            m_done = true;
            return QXmlStreamReader::EndDocument;
        }
        const QByteArrayView rest(m_data + m_pos, m_size - m_pos);
        if (rest[0] != '<') {
            const char* next = static_cast<const char*>(
                memchr(rest.data(), '<', static_cast<size_t>(rest.size())));
            const qsizetype length = next ? next - rest.data() : rest.size();
            m_text = rest.first(length);
            m_pos += length;
            // Text outside the root is never reported; anything but blanks there is refused.
            if (m_open.isEmpty()) {
                for (char c : m_text)
                    if (!isBlank(c))
                        return stop();
                continue;
            }
            // Most texts are the blanks between tags: one look at each byte.
            bool special = false;
            for (char c : m_text)
                if (c == '&' || c == ']') {
                    special = true;
                    break;
                }
            // "]]>" may not stand in text. References are checked only when an '&' was seen, so
            // ordinary text costs one pass.
            if (special && (m_text.contains("]]>") || !referencesKnown(m_text)))
                return stop();
            m_textIsRaw = false;
            return QXmlStreamReader::Characters;
        }
        // '<' followed by a name start is a start tag; "<?", "</" and "<!" never reach
        // readStartTag().
        if (rest.size() > 1 && isNameStart(rest[1]))
            return readStartTag();
        if (rest.startsWith("</"))
            return readEndTag();
        if (rest.startsWith("<!--")) {
            m_pos += 4;
            const qsizetype start = m_pos;
            if (!skipPast("-->"))
                return stop();
            // "--" may not stand inside a comment, nor "-" at its end.
            const QByteArrayView body(m_data + start, m_pos - 3 - start);
            if (body.contains("--") || body.endsWith('-'))
                return stop();
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            if (m_open.isEmpty())
                return stop();
            m_pos += 9;
            const qsizetype start = m_pos;
            if (!skipPast("]]>"))
                return stop();
            m_text = QByteArrayView(m_data + start, m_pos - 3 - start);
            // CDATA is raw: appendText() will not decode references in it. It is reported as its
            // own Characters token and is not joined to neighbouring text.
            m_textIsRaw = true;
            return QXmlStreamReader::Characters;
        }
        if (rest.startsWith("<!DOCTYPE")) {
            if (!skipDoctype())
                return stop();
            continue;
        }
        return stop(); // a processing instruction, or no markup at all
    }
}

// The character a reference between '&' and ';' stands for, or 0 when it is
// not one this reader knows.
char32_t FastXml::referenceValue(QByteArrayView name)
{
    if (name == "amp")
        return u'&';
    if (name == "lt")
        return u'<';
    if (name == "gt")
        return u'>';
    if (name == "quot")
        return u'"';
    if (name == "apos")
        return u'\'';
    if (!name.startsWith('#') || name.size() < 2)
        return 0;
    // Only a lowercase 'x' marks hexadecimal, as XML writes it; "#X41" fails on the 'X'.
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return 0;
    char32_t code = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        // Stopping past 0x10FFFF keeps the sum from overflowing however many digits follow. "#x41"
        // gives 0x41.
        if (code > 0x10FFFF)
            return 0;
    }
    // U+0000 is not an XML character, so 0 can serve both as a refused "#0" and as the
    // unknown-name answer.
    return isXmlChar(code) ? code : 0;
}

bool FastXml::referencesKnown(QByteArrayView raw)
{
    for (qsizetype amp = raw.indexOf('&'); amp >= 0; amp = raw.indexOf('&', amp + 1)) {
        const qsizetype semicolon = raw.indexOf(';', amp + 1);
        // A name of at most eleven bytes between '&' and ';', e.g. "#x10FFFF" (eight); longer
        // references, such as ones with many leading zeros, are refused.
        if (semicolon < 0 || semicolon - amp > 12 ||
            referenceValue(raw.sliced(amp + 1, semicolon - amp - 1)) == 0)
            return false;
    }
    return true;
}

// Appends UTF-8 text straight into the room `out` already has: one decoding,
// no string in between. A line end in the text is a line feed, as XML reads
// it, and in an attribute a line feed or tab is a space.
void FastXml::appendPlain(QByteArrayView part, QString& out, bool attribute)
{
    if (part.isEmpty())
        return;
    const qsizetype from = out.size();
    out.resize(from + part.size()); // a UTF-8 byte never makes more than one UTF-16 unit
    // Stateless, each part decodes on its own. decodeInto() cuts only at '&' and ';', which are
    // ASCII, so no character is split between parts.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QChar* const begin = out.data() + from;
    // appendToBuffer() returns the end of what it wrote, which is usually short of the room
    // reserved above.
    QChar* end = utf8.appendToBuffer(begin, part);
    // Line ends and tabs are rewritten only in part text. Characters from references are appended
    // separately by decodeInto(), so "&#10;" in an attribute stays a line feed.
    if (part.contains('\r') || (attribute && (part.contains('\n') || part.contains('\t')))) {
        QChar* to = begin;
        for (const QChar* p = begin; p < end; ++p) {
            QChar c = *p;
            if (c == u'\r') {
                c = u'\n';
                // "a\r\nb" becomes "a\nb" and a lone "\r" becomes "\n". The copy runs in place,
                // since the output never grows.
                if (p + 1 < end && p[1] == u'\n')
                    ++p;
            }
            if (attribute && (c == u'\n' || c == u'\t'))
                c = u' ';
            *to++ = c;
        }
        end = to;
    }
    // Gives back the room the decoder did not fill.
    out.truncate(end - out.constData());
}

void FastXml::decodeInto(QByteArrayView raw, QString& out, bool attribute)
{
    qsizetype from = 0;
    for (qsizetype amp = raw.indexOf('&'); amp >= 0; amp = raw.indexOf('&', from)) {
        appendPlain(raw.sliced(from, amp - from), out, attribute);
        const qsizetype semicolon = raw.indexOf(';', amp + 1);
        // No check is needed here: every value reaching this point passed referencesKnown() in
        // readStartTag() or readNext().
        const char32_t code = referenceValue(raw.sliced(amp + 1, semicolon - amp - 1));
        // Characters above U+FFFF, e.g. "&#x1F600;", are appended as a surrogate pair.
        if (QChar::requiresSurrogates(code)) {
            out.append(QChar(QChar::highSurrogate(code)));
            out.append(QChar(QChar::lowSurrogate(code)));
        } else {
            out.append(QChar(static_cast<char16_t>(code)));
        }
        from = semicolon + 1;
    }
    appendPlain(raw.sliced(from), out, attribute);
}

QString FastXml::attribute(QLatin1StringView name) const
{
    // Attributes are searched in order; duplicate names were refused when the tag was read, so at
    // most one matches.
    for (const Attribute& attribute : m_attributes) {
        if (attribute.name == name) {
            QString value;
            decodeInto(attribute.value, value, true);
            return value;
        }
    }
    return {};
}

QByteArrayView FastXml::rawAttribute(QLatin1StringView name) const
{
    for (const Attribute& attribute : m_attributes)
        if (attribute.name == name)
            return attribute.value;
    return {};
}

void FastXml::appendText(QString& text) const
{
    // Appends instead of replacing, so a caller can join several Characters tokens into one
    // string.
    if (m_textIsRaw)
        appendPlain(m_text, text, false);
    else
        decodeInto(m_text, text, false);
}

qint64 FastXml::lineNumber()
{
    // Counts only the bytes since the last call, so calling it after each token costs linear time
    // in total.
    const char* p = m_data + m_countedTo;
    const char* end = m_data + m_pos;
    // Without carriage returns, a line is one '\n' and the word-at-a-time count applies.
    if (!memchr(p, '\r', static_cast<size_t>(end - p))) {
        // Eight bytes at a time: a byte equal to '\n' becomes 0x80, any other 0.
        constexpr quint64 low = 0x7F7F7F7F7F7F7F7FULL;
        constexpr quint64 newlines = 0x0A0A0A0A0A0A0A0AULL;
        constexpr quint64 ones = 0x0101010101010101ULL;
        for (; end - p >= 8; p += 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            const quint64 x = word ^ newlines; // 0 where the byte is '\n'
            // (x & 0x7F) + 0x7F sets a byte's high bit unless its low seven bits are zero, and x
            // itself carries the high bit; only a zero byte leaves both clear, so after the
            // inversion it alone keeps 0x80.
            const quint64 zero = ~(((x & low) + low) | x | low);
            // The 0x80s summed into the top byte (a call to popcount costs more).
            m_line += static_cast<qint64>(((zero >> 7) * ones) >> 56);
        }
        m_line += std::count(p, end, '\n');
    } else {
        for (; p < end; ++p)
            if (*p == '\n' || (*p == '\r' && (p + 1 >= m_data + m_size || p[1] != '\n')))
                ++m_line;
    }
    m_countedTo = m_pos;
    return m_line;
}
