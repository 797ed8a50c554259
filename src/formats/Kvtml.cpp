#include "Kvtml.h"

#include "EntryCollector.h"
#include "Utf8Writer.h"
#include "model/LanguageNames.h"
#include "wordfile/CodePage.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

#include <QHash>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The foreign word, five translations, and one place to tell there were more.
constexpr int keptColumns = WordEntry::textCount;

// ---------------------------------------------------------------------------
// The encoding of an XML document, as XML tells it: a byte order mark, else
// the first character "<" in UTF-16 or UTF-32, else the XML declaration.

enum class Form { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct Mark {
    Form form = Form::Utf8;
    qsizetype size = 0; // of the byte order mark
};

Mark markOf(QByteArrayView b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        return {Form::Utf8, 3};
    if (b.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        return {Form::Utf32LE, 4};
    if (b.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return {Form::Utf32BE, 4};
    if (b.startsWith("\xFF\xFE"))
        return {Form::Utf16LE, 2};
    if (b.startsWith("\xFE\xFF"))
        return {Form::Utf16BE, 2};
    if (b.startsWith(QByteArrayView("<\0\0\0", 4)))
        return {Form::Utf32LE, 0};
    if (b.startsWith(QByteArrayView("\0\0\0<", 4)))
        return {Form::Utf32BE, 0};
    if (b.startsWith(QByteArrayView("<\0", 2)))
        return {Form::Utf16LE, 0};
    if (b.startsWith(QByteArrayView("\0<", 2)))
        return {Form::Utf16BE, 0};
    return {};
}

QStringConverter::Encoding converterOf(Form form)
{
    switch (form) {
    case Form::Utf8:
        break;
    case Form::Utf16LE:
        return QStringConverter::Utf16LE;
    case Form::Utf16BE:
        return QStringConverter::Utf16BE;
    case Form::Utf32LE:
        return QStringConverter::Utf32LE;
    case Form::Utf32BE:
        return QStringConverter::Utf32BE;
    }
    return QStringConverter::Utf8;
}

// The name in encoding="..." of a declaration at the start, lower case, and
// where it stands; empty when there is none.
struct Declared {
    QByteArray name;
    qsizetype at = 0;
};

Declared declaredEncoding(QByteArrayView b)
{
    if (!b.startsWith("<?xml"))
        return {};
    const qsizetype end = b.first(std::min<qsizetype>(b.size(), 1024)).indexOf("?>");
    if (end < 0)
        return {};
    const QByteArrayView declaration = b.first(end);
    qsizetype i = declaration.indexOf("encoding");
    if (i < 0)
        return {};
    i += 8;
    const auto skipBlanks = [&] {
        while (i < end && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i >= end || b[i] != '=')
        return {};
    ++i;
    skipBlanks();
    if (i >= end || (b[i] != '"' && b[i] != '\''))
        return {};
    const char quote = b[i++];
    const qsizetype close = declaration.indexOf(quote, i);
    if (close < 0)
        return {};
    return {declaration.sliced(i, close - i).toByteArray().toLower(), i};
}

bool isLatin1Name(const QByteArray& name)
{
    for (const char* known :
         {"iso-8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "cp819", "iso-ir-100", "ibm819"})
        if (name == known)
            return true;
    return false;
}

bool isUtf8Name(const QByteArray& name)
{
    return name.isEmpty() || name == "utf-8" || name == "utf8" || name == "us-ascii" ||
           name == "ascii";
}

// ---------------------------------------------------------------------------
// The texts one language has in one entry, joined by "; ": a text is added
// unless it is one of the pieces between the "; " of those joined before
// (the first text is taken whole). Each piece is found by its hash, so a
// text costs the time of its own length, however many came before.
//
// The pieces are kept as their starts in the joined text, four bytes each
// in an open-addressed table at most half full: a file can make a piece of
// every five of its bytes ("1; 2; 3; ..."), and a node-based set (a node of
// 32 bytes and a bucket of 8 each, with the piece's string beside it) would
// take several times the file in memory for them.
class JoinedTexts {
public:
    bool isEmpty() const { return m_text.isEmpty(); }

    void add(QString text)
    {
        if (text.isEmpty())
            return;
        if (m_text.isEmpty()) {
            m_text = std::move(text);
            return;
        }
        // The pieces are looked up only once a second text comes. A text
        // holding "; " is no piece.
        if (m_slots.empty()) {
            // Sized once for the first text's pieces, which may be millions.
            m_slots.resize(std::bit_ceil(size_t(2 * (m_text.count(u"; "_s) + 1))));
            addPieces(0);
        }
        const qsizetype from = m_text.size() + 2;
        if (text.contains(u"; "_s)) {
            m_text += u"; "_s;
            m_text += text;
            addPieces(from);
            return;
        }
        // One piece: looked up once, and kept in the slot the search ends at.
        qsizetype free = -1;
        if (findPiece(text, &free) >= 0)
            return;
        m_text += u"; "_s;
        m_text += text;
        keep(free, from);
    }

    QString take()
    {
        m_slots = {};
        m_pieces = 0;
        return std::exchange(m_text, {});
    }

private:
    QStringView pieceAt(qsizetype start) const
    {
        const qsizetype end = m_text.indexOf(u"; "_s, start);
        return QStringView(m_text).sliced(start, (end < 0 ? m_text.size() : end) - start);
    }

    // Whether the piece at `start` is `piece`, which holds no "; ": compared
    // in the time of `piece` alone.
    bool isPieceAt(qsizetype start, QStringView piece) const
    {
        const QStringView rest = QStringView(m_text).sliced(start);
        return rest.startsWith(piece) &&
               (rest.size() == piece.size() || rest.sliced(piece.size()).startsWith(u"; "_s));
    }

    static size_t hashOf(QStringView piece) { return qHash(piece, QHashSeed::globalSeed()); }

    // The slot that holds `piece`, else -1 (and `free` the slot it would take).
    qsizetype findPiece(QStringView piece, qsizetype* free = nullptr) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = hashOf(piece) & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] == 0) {
                if (free)
                    *free = static_cast<qsizetype>(slot);
                return -1;
            }
            if (isPieceAt(m_slots[slot] - 1, piece))
                return static_cast<qsizetype>(slot);
        }
    }

    // The pieces of the text joined at `from`: those of the texts before
    // are the same whether split apart or together, as "; " cannot start
    // inside the separator.
    void addPieces(qsizetype from)
    {
        for (qsizetype start = from;;) {
            const QStringView piece = pieceAt(start);
            if (qsizetype free = -1; findPiece(piece, &free) < 0)
                keep(free, start);
            start += piece.size() + 2;
            if (start > m_text.size())
                return;
        }
    }

    // Keeps the piece at `start` in the free slot `free`; the table is
    // grown after, so that a search always ends at a free slot.
    void keep(qsizetype free, qsizetype start)
    {
        // Within a file of at most 64 MB: no start passes 32 bits.
        m_slots[size_t(free)] = static_cast<quint32>(start + 1);
        if (2 * ++m_pieces > static_cast<qsizetype>(m_slots.size()))
            grow();
    }

    void grow()
    {
        const size_t size = 2 * m_slots.size();
        const std::vector<quint32> old = std::exchange(m_slots, std::vector<quint32>(size));
        for (const quint32 start : old) {
            if (start == 0)
                continue;
            size_t slot = hashOf(pieceAt(start - 1)) & (size - 1);
            while (m_slots[slot] != 0)
                slot = (slot + 1) & (size - 1);
            m_slots[slot] = start;
        }
    }

    QString m_text;
    std::vector<quint32> m_slots; // each piece's start + 1; 0 is a free slot
    qsizetype m_pieces = 0;
};

// ---------------------------------------------------------------------------
// Places in the document, counted only where one is asked for.

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

struct Place {
    int line = 1;
    int column = 1; // in characters
};

// The line ends of the document, one bit a byte: LF, and a CR but in
// CR LF, as XML reads them. pugixml ends names and texts with zero bytes
// written into the document, over a line end at times, so the ends are
// marked while the bytes are checked, before it parses; the bits take an
// eighth of the document, where a copy of it would take all of it.
// Columns are counted in the document as pugixml left it: it writes its
// zeros over ASCII delimiters only, each a character as the zero is.
class LineEnds {
public:
    explicit LineEnds(qsizetype size) : m_bits(size_t(size / 64 + 1)) {}

    // Marks the byte at `i` of `data` if it ends a line.
    void note(const char* data, qsizetype size, qsizetype i)
    {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            m_bits[size_t(i >> 6)] |= quint64(1) << (i & 63);
    }

    // The line of an offset: quickest for offsets asked in increasing order.
    int lineAt(qsizetype offset)
    {
        if (offset < m_countedTo) {
            m_countedTo = 0;
            m_line = 1;
        }
        m_line += static_cast<int>(countIn(m_countedTo, offset));
        m_countedTo = offset;
        return m_line;
    }

    Place placeOf(const char* data, qsizetype offset)
    {
        Place place;
        place.line = lineAt(offset);
        qsizetype lineStart = offset;
        while (lineStart > 0 && !isEnd(lineStart - 1))
            --lineStart;
        for (qsizetype i = lineStart; i < offset; ++i)
            if (!isContinuationByte(data[i]))
                ++place.column;
        return place;
    }

private:
    bool isEnd(qsizetype i) const { return (m_bits[size_t(i >> 6)] >> (i & 63)) & 1; }

    // The line ends in [from, to).
    qsizetype countIn(qsizetype from, qsizetype to) const
    {
        qsizetype count = 0;
        for (; from < to && (from & 63) != 0; ++from)
            count += isEnd(from);
        for (; to - from >= 64; from += 64)
            count += std::popcount(m_bits[size_t(from >> 6)]);
        for (; from < to; ++from)
            count += isEnd(from);
        return count;
    }

    std::vector<quint64> m_bits;
    qsizetype m_countedTo = 0;
    int m_line = 1;
};

// 0x80 in each byte of an 8-byte word that equals the byte repeated in
// `pattern`, found without a branch.
quint64 equalBytes(quint64 word, quint64 pattern)
{
    const quint64 x = word ^ pattern;
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & low7) + low7) | x | low7);
}

// The bytes flagged by equalBytes(), summed by one multiplication into the top byte.
int countFlags(quint64 flags)
{
    return static_cast<int>(((flags >> 7) * 0x0101010101010101ULL) >> 56);
}

constexpr quint64 everyByte(char c)
{
    return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// ---------------------------------------------------------------------------
// Characters and references.

bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The "<", "</" and "=" of a document: each "<" but an end tag's starts at
// most one element, each "<" ends at most one text, and each attribute
// has its "=".
struct Markup {
    qint64 angles = 0;
    qint64 endTags = 0;
    qint64 equals = 0;
};

// "U+0001", as characters are named.
QString codeName(char32_t code)
{
    return u"U+"_s + QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0');
}

// The first byte of `data` that is no UTF-8 or no character XML allows, or
// -1; on the way, the markup is counted and the line ends are marked.
qsizetype firstFaultyByte(const char* data, qsizetype size, QString& reason, Markup& markup,
                          LineEnds& lineEnds)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    bool afterAngle = false; // the byte before was "<"
    while (i < size) {
        // Eight plain characters at a time: no high bit, nothing below a blank.
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, s + i, 8);
            constexpr quint64 high = 0x8080808080808080ULL;
            if ((word & high) == 0 && ((word - everyByte(' ')) & ~word & high) == 0) {
                const quint64 angles = equalBytes(word, everyByte('<'));
                // A "/" in the byte after a "<", this word's or the last one's.
                const quint64 before = (angles << 8) | (afterAngle ? 0x80 : 0);
                markup.angles += countFlags(angles);
                markup.endTags += countFlags(before & equalBytes(word, everyByte('/')));
                markup.equals += countFlags(equalBytes(word, everyByte('=')));
                afterAngle = (angles >> 63) != 0;
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            markup.angles += c == '<';
            markup.endTags += afterAngle && c == '/';
            markup.equals += c == '=';
            afterAngle = c == '<';
            if (c == '\n' || c == '\r')
                lineEnds.note(data, size, i);
            else if (c < 0x20 && c != '\t') {
                reason = c == 0 ? u"the file holds a zero character"_s
                                : u"the file holds a control character (%1), which XML does "
                                  u"not allow"_s.arg(codeName(c));
                return i;
            }
            ++i;
            continue;
        }
        afterAngle = false;
        int length = 0;
        char32_t code = 0;
        unsigned char low = 0x80, top = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
            low = c == 0xE0 ? 0xA0 : 0x80;
            top = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
            low = c == 0xF0 ? 0x90 : 0x80;
            top = c == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = s[i + k];
            valid = next >= (k == 1 ? low : 0x80) && next <= (k == 1 ? top : 0xBF);
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            reason = u"the text is not valid UTF-8"_s;
            return i;
        }
        if (!isXmlCharacter(code)) {
            reason = u"the file holds %1, which XML does not allow"_s.arg(codeName(code));
            return i;
        }
        i += length;
    }
    return -1;
}

// The length of the reference at `s` (at an ampersand) and its character,
// or 0 when it is none that a document without entity declarations knows.
qsizetype readReference(const char* s, char32_t& character)
{
    static constexpr struct {
        const char* name;
        char32_t character;
    } named[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& n : named) {
        const size_t length = std::strlen(n.name);
        if (std::strncmp(s, n.name, length) == 0) {
            character = n.character;
            return static_cast<qsizetype>(length);
        }
    }
    if (s[1] != '#')
        return 0;
    const bool hex = s[2] == 'x';
    qsizetype i = hex ? 3 : 2;
    char32_t value = 0;
    const qsizetype first = i;
    for (;; ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (i == first || s[i] != ';' || !isXmlCharacter(value))
        return 0;
    character = value;
    return i + 1;
}

void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

enum class Raw { Text, Attribute, CData };

// A stretch of text, where a U+FEFF (a zero-width no-break space) at its
// start is a character like any other.
void appendUtf8Text(QString& out, const char* text, qsizetype size)
{
    if (out.isEmpty())
        out = utf8Characters(QByteArrayView(text, size));
    else
        out += utf8Characters(QByteArrayView(text, size));
}

// Appends raw XML text as its characters, with XML's rules: references
// replaced (not in CDATA), CR LF and a lone CR read as LF, and in an
// attribute tab and line ends read as blanks. The document was checked
// before, so every reference is known.
void appendXmlText(const char* raw, QString& out, Raw kind, QByteArray& scratch)
{
    const char* specials = kind == Raw::Text ? "&\r" : kind == Raw::CData ? "\r" : "&\r\t\n";
    const char* special = std::strpbrk(raw, specials);
    if (!special) {
        appendUtf8Text(out, raw, static_cast<qsizetype>(std::strlen(raw)));
        return;
    }
    scratch.resize(0);
    const char* from = raw;
    for (; special; special = std::strpbrk(from, specials)) {
        scratch.append(from, special - from);
        from = special + 1;
        if (*special == '&') {
            char32_t character = 0;
            if (const qsizetype length = readReference(special, character); length > 0) {
                appendUtf8(scratch, character);
                from = special + length;
            } else {
                scratch.append('&');
            }
        } else if (*special == '\r') {
            scratch.append(kind == Raw::Attribute ? ' ' : '\n');
            if (*from == '\n')
                ++from;
        } else {
            scratch.append(' ');
        }
    }
    scratch.append(from);
    appendUtf8Text(out, scratch.constData(), scratch.size());
}

// The first reference in `raw` that the document cannot have, or in an
// attribute a "<"; -1 when there is none.
qsizetype firstFaultyReference(const char* raw, bool attribute, QString& reason)
{
    for (const char* at = std::strpbrk(raw, attribute ? "&<" : "&"); at;
         at = std::strpbrk(at + 1, attribute ? "&<" : "&")) {
        char32_t character = 0;
        if (*at == '<') {
            reason = u"an attribute value holds a \"<\""_s;
            return at - raw;
        }
        if (readReference(at, character) == 0) {
            reason = at[1] == '#' ? u"a character reference names no character XML allows"_s
                                  : u"the reference to an entity the file does not declare, or "
                                    u"an \"&\" that starts none"_s;
            return at - raw;
        }
    }
    return -1;
}

QString parseFailure(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_unrecognized_tag:
        return u"a \"<\" that starts no element, comment or declaration"_s;
    case pugi::status_bad_pi:
        return u"a faulty declaration or processing instruction"_s;
    case pugi::status_bad_comment:
        return u"a faulty comment"_s;
    case pugi::status_bad_cdata:
        return u"a faulty CDATA section"_s;
    case pugi::status_bad_doctype:
        return u"a faulty document type declaration"_s;
    case pugi::status_bad_pcdata:
        return u"faulty text"_s;
    case pugi::status_bad_start_element:
        return u"a faulty start tag"_s;
    case pugi::status_bad_attribute:
        return u"a faulty attribute"_s;
    case pugi::status_bad_end_element:
        return u"a faulty end tag"_s;
    case pugi::status_end_element_mismatch:
        return u"the end tag does not match the open element, or an element is not closed"_s;
    case pugi::status_out_of_memory:
        return u"there is not enough memory to read the file"_s;
    default:
        return u"the file is not well-formed XML"_s;
    }
}

// pugixml keeps a node of 64 bytes for every element and every text between
// tags, and 40 bytes for every attribute: a file of nothing but "x<a/>"
// would take 25 times its size. While the tree is built, the document it
// points into is held too, with the marks of its line ends. A file whose
// reading could take more than this budget is refused unread: with what
// the rest of the program holds, no file read takes 500 MiB. The largest
// real lists (25 MB, 32767 entries in five translations) count for some
// 150 MB.
constexpr qint64 maxReadingBytes = 400LL << 20;

qint64 readingBytesAtMost(const Markup& markup, qsizetype documentSize)
{
    const qint64 tree = (markup.angles - markup.endTags + markup.angles) * 64 + markup.equals * 40;
    return tree + documentSize + documentSize / 8;
}

// ---------------------------------------------------------------------------

// Only elements have names; the first letter tells most of them apart.
bool named(const pugi::xml_node& node, const char* name)
{
    const char* own = node.name();
    return own[0] == name[0] && std::strcmp(own, name) == 0;
}

// The value of "0", "17" or "123456", or -1 for anything else ("07", "x").
int plainNumber(const char* value)
{
    const qsizetype size = static_cast<qsizetype>(std::strlen(value));
    if (size == 0 || size > 6 || (size > 1 && value[0] == '0'))
        return -1;
    int number = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (value[i] < '0' || value[i] > '9')
            return -1;
        number = number * 10 + (value[i] - '0');
    }
    return number;
}

class KvtmlReader {
public:
    explicit KvtmlReader(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        // An entry with its translations, its place in a lesson and the
        // file's indentation takes some 500 bytes; a list reserved from that
        // seldom grows, and an overestimate costs memory on the largest files.
        m_entries.reserve(std::min<qsizetype>(m_bytes.size() / 500 + 1, maxWords + 1));
    }

    ImportResult read()
    {
        ImportResult result;
        result.format = ImportFormat::Kvtml;
        const bool read = readDocument();
        if (m_tooMany) {
            result.code = FailureCode::TooManyWords;
            result.reason = m_tooManyReason;
            return result;
        }
        if (!read) {
            result.code = FailureCode::DamagedFile;
            if (m_faultAt >= 0) {
                const Place place = m_lineEnds.placeOf(m_data, m_faultAt);
                result.line = place.line;
                result.column = place.column;
            }
            result.reason = m_reason;
            return result;
        }
        collectInOrder(result);
        if (!result.ok()) {
            result.entries.clear();
            result.losses.clear();
        }
        result.languages = m_languages;
        return result;
    }

private:
    struct Note {
        int column;
        QString text;
    };
    struct Entry {
        RawEntry raw;
        std::optional<int> foreignGrade;
        std::optional<int> translationGrade;
        QList<Note> translationNotes;
        bool taken = false;
    };

    bool fail(qsizetype at, const QString& reason)
    {
        m_faultAt = at;
        m_reason = reason;
        return false;
    }

    // A fault in the XML declaration, found before the document is read.
    bool failInDeclaration(qsizetype at, const QString& reason)
    {
        m_data = m_bytes.data();
        m_lineEnds = LineEnds(at);
        for (qsizetype i = 0; i < at; ++i)
            m_lineEnds.note(m_data, m_bytes.size(), i);
        return fail(at, reason);
    }

    qsizetype offsetOf(const char* inDocument) const { return inDocument - m_data; }
    // Where an element's start tag begins.
    qsizetype offsetOf(const pugi::xml_node& element) const { return offsetOf(element.name()) - 1; }

    // The document as UTF-8 in m_bytes, from m_data on; false if it cannot be.
    bool toUtf8()
    {
        const Mark mark = markOf(m_bytes);
        if (mark.form == Form::Utf8) {
            const Declared declared = mark.size == 0 ? declaredEncoding(m_bytes) : Declared{};
            if (isUtf8Name(declared.name)) {
                m_data = m_bytes.data() + mark.size; // detached: pugixml writes into it
                m_size = m_bytes.size() - mark.size;
                return true;
            }
            QString text;
            if (isLatin1Name(declared.name)) {
                text = QString::fromLatin1(m_bytes);
            } else if (declared.name == "windows-1252" || declared.name == "cp1252") {
                text = CodePage::decode(m_bytes);
            } else if (declared.name.startsWith("utf-16") || declared.name.startsWith("utf-32") ||
                       declared.name.startsWith("ucs-")) {
                return failInDeclaration(declared.at,
                                         u"the file declares %1, but is not written in it"_s.arg(
                                             QString::fromLatin1(declared.name)));
            } else {
                QStringDecoder decoder(declared.name.constData(),
                                       QStringConverter::Flag::ConvertInvalidToNull);
                if (!decoder.isValid()) {
                    return failInDeclaration(
                        declared.at,
                        u"the file is written in %1, an encoding Lexiprobe does not know"_s.arg(
                            QString::fromLatin1(declared.name)));
                }
                text = decoder(m_bytes);
            }
            m_bytes = text.toUtf8();
        } else {
            QStringDecoder decoder(converterOf(mark.form),
                                   QStringConverter::Flag::ConvertInvalidToNull);
            // A zero character stands for each faulty sequence, and is found
            // at its place below.
            QString text = decoder(QByteArrayView(m_bytes).sliced(mark.size));
            // Qt passes half a surrogate pair through as it is.
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].isHighSurrogate() && i + 1 < text.size() &&
                    text[i + 1].isLowSurrogate())
                    ++i;
                else if (text[i].isSurrogate())
                    text[i] = QChar(0);
            }
            m_bytes = text.toUtf8();
            m_converted = true;
        }
        m_data = m_bytes.data();
        m_size = m_bytes.size();
        return true;
    }

    bool readDocument()
    {
        if (!toUtf8())
            return false;
        QString reason;
        Markup markup;
        m_lineEnds = LineEnds(m_size);
        if (const qsizetype at = firstFaultyByte(m_data, m_size, reason, markup, m_lineEnds);
            at >= 0) {
            if (m_converted && m_data[at] == 0)
                reason = u"the file holds a zero character, or bytes that are not the UTF-16 "
                         u"or UTF-32 its first bytes announce"_s;
            return fail(at, reason);
        }
        if (readingBytesAtMost(markup, m_size) > maxReadingBytes)
            return fail(-1, u"the file holds far more XML elements and attributes than any word "
                            u"list needs"_s);
        // No references, line ends or attribute blanks are changed by
        // pugixml: its texts stay where they are in the buffer, so that a
        // fault among them is found at its place, and they are read below.
        // A text of blanks alone is kept (" " is a word's text as much as
        // any); blanks between elements are not, which spares a node for
        // every line's indentation.
        const unsigned options = pugi::parse_cdata | pugi::parse_doctype | pugi::parse_fragment |
                                 pugi::parse_ws_pcdata_single;
        const pugi::xml_parse_result parsed = m_document.load_buffer_inplace(
            m_data, static_cast<size_t>(m_size), options, pugi::encoding_utf8);
        if (!parsed)
            return fail(parsed.offset, parseFailure(parsed.status));
        if (!checkTree())
            return false;
        if (!m_root)
            return fail(-1, u"the file holds no XML element"_s);
        if (!named(m_root, "kvtml"))
            return fail(
                offsetOf(m_root),
                u"the file is XML, but not a KVTML vocabulary (its first element is <%1>)"_s.arg(
                    QString::fromUtf8(m_root.name())));
        readTitle();
        for (const pugi::xml_node& child : m_root.children())
            if (named(child, "identifiers"))
                readIdentifiers(child);
        if (!m_identifiersDeclared)
            findNumberedColumns();
        for (const pugi::xml_node& child : m_root.children()) {
            if (named(child, "entries"))
                readEntries(child);
            else if (named(child, "lessons"))
                readLessons(child);
            else if (named(child, "e"))
                readOldEntry(child);
            if (m_tooMany)
                return false;
        }
        return true;
    }

    // What pugixml leaves to its caller: the depth, entity declarations,
    // references, and what stands outside the root element. The tree is
    // walked in document order without recursion.
    bool checkTree()
    {
        QString reason;
        int depth = 1;
        pugi::xml_node node = m_document.first_child();
        while (node) {
            switch (node.type()) {
            case pugi::node_element:
                if (depth > maxKvtmlDepth)
                    return fail(
                        offsetOf(node),
                        u"the elements are nested deeper than %1 levels"_s.arg(maxKvtmlDepth));
                if (depth == 1) {
                    if (m_root)
                        return fail(offsetOf(node), u"a second element follows the root element"_s);
                    m_root = node;
                }
                for (const pugi::xml_attribute& attribute : node.attributes())
                    if (const qsizetype at = firstFaultyReference(attribute.value(), true, reason);
                        at >= 0)
                        return fail(offsetOf(attribute.value()) + at, reason);
                break;
            case pugi::node_pcdata:
                if (depth == 1)
                    return fail(offsetOf(node.value()) + std::strspn(node.value(), " \t\r\n"),
                                u"text stands outside the root element"_s);
                if (const qsizetype at = firstFaultyReference(node.value(), false, reason); at >= 0)
                    return fail(offsetOf(node.value()) + at, reason);
                break;
            case pugi::node_cdata:
                if (depth == 1)
                    return fail(offsetOf(node.value()), u"text stands outside the root element"_s);
                break;
            case pugi::node_doctype:
                if (const char* entity = std::strstr(node.value(), "<!ENTITY"))
                    return fail(offsetOf(entity), u"the file declares entities of its own"_s);
                if (m_root)
                    return fail(offsetOf(node.value()),
                                u"the document type is declared after the root element"_s);
                break;
            default:
                break;
            }
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                ++depth;
                continue;
            }
            while (node != m_document && !node.next_sibling()) {
                node = node.parent();
                --depth;
            }
            if (node == m_document)
                break;
            node = node.next_sibling();
        }
        return true;
    }

    // The text of an element, child elements left out.
    QString textOf(const pugi::xml_node& element)
    {
        QString text;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                appendXmlText(child.value(), text,
                              child.type() == pugi::node_cdata ? Raw::CData : Raw::Text, m_scratch);
        return text;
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

    static int smallNumber(const QString& id)
    {
        bool ok = false;
        const int number = id.toInt(&ok);
        return ok && number >= 0 && number < 1000000 && id == QString::number(number) ? number : -1;
    }

    Id idOf(const pugi::xml_node& element)
    {
        const char* raw = element.attribute("id").value();
        if (const int number = plainNumber(raw); number >= 0)
            return {number, {}};
        QString text;
        appendXmlText(raw, text, Raw::Attribute, m_scratch);
        if (const int number = smallNumber(text); number >= 0)
            return {number, {}};
        return {-1, std::move(text)};
    }

    int knownColumn(const Id& id) const { return m_columns.value(id); }

    // Numbers below this are their own column in a file that declares no
    // identifiers.
    static constexpr int numberedColumns = 1000;

    int columnOfIdentifier(const Id& id)
    {
        if (const int column = knownColumn(id); column >= 0)
            return column;
        if (!m_identifiersDeclared && id.number >= 0 && id.number < numberedColumns)
            return id.number;
        return addColumn(id);
    }

    int addColumn(const Id& id)
    {
        const int column = m_columnCount++;
        m_columns.insert(id, column);
        return column;
    }

    // The list's title: <information><title> in 2.0, the root's "title"
    // attribute in 1.x; the first one given, trimmed.
    void readTitle()
    {
        for (const pugi::xml_node& child : m_root.children()) {
            if (!named(child, "information"))
                continue;
            for (const pugi::xml_node& item : child.children())
                if (named(item, "title") && m_languages.title.isEmpty())
                    m_languages.title = textOf(item).simplified();
        }
        if (m_languages.title.isEmpty())
            appendXmlText(m_root.attribute("title").value(), m_languages.title, Raw::Attribute,
                          m_scratch);
        m_languages.title = m_languages.title.simplified();
    }

    void readIdentifiers(const pugi::xml_node& identifiers)
    {
        for (const pugi::xml_node& child : identifiers.children()) {
            if (!named(child, "identifier"))
                continue;
            const Id id = idOf(child);
            if (knownColumn(id) < 0)
                readLanguage(child, addColumn(id));
            m_identifiersDeclared = true;
        }
    }

    // The language of a column: an identifier's name and locale, each
    // trimmed; a text of blanks alone says nothing. Languages past the
    // fifth translation are left out with their words.
    Language* languageOfColumn(int column)
    {
        if (column == 0)
            return &m_languages.foreign;
        if (column >= 1 && column <= int(m_languages.translations.size()))
            return &m_languages.translations[size_t(column - 1)];
        return nullptr;
    }

    void readLanguage(const pugi::xml_node& identifier, int column)
    {
        Language* language = languageOfColumn(column);
        if (!language)
            return;
        for (const pugi::xml_node& child : identifier.children()) {
            if (named(child, "name") && language->name.isEmpty())
                language->name = textOf(child).simplified();
            else if (named(child, "locale") && language->locale.isEmpty())
                language->locale = textOf(child).simplified();
        }
    }

    // Without declared identifiers, the other ids take the columns after the
    // highest numbered one, so that no two languages share a column.
    void findNumberedColumns()
    {
        int highest = -1;
        for (const pugi::xml_node& entries : m_root.children())
            if (named(entries, "entries"))
                for (const pugi::xml_node& entry : entries.children())
                    for (const pugi::xml_node& translation : entry.children())
                        if (named(translation, "translation")) {
                            const int number = plainNumber(translation.attribute("id").value());
                            if (number < numberedColumns)
                                highest = std::max(highest, number);
                        }
        m_columnCount = highest + 1;
    }

    void readEntries(const pugi::xml_node& entries)
    {
        for (const pugi::xml_node& child : entries.children()) {
            if (named(child, "entry"))
                readEntry(child);
            if (m_tooMany)
                return;
        }
    }

    qsizetype indexOfEntry(const Id& id) const { return m_entryIndex.value(id); }

    void newEntry(const pugi::xml_node& element, const Id& id, bool& duplicate)
    {
        // Past twice the entries a list may hold, even of empty ones, the
        // file is refused rather than read on into the memory.
        if (m_entries.size() >= 2 * maxWords + 2) {
            m_tooMany = true;
            m_tooManyReason =
                u"it holds more than %1 entries, empty ones included, and a list keeps at most "
                "%2 words"_s.arg(2 * maxWords + 2)
                    .arg(maxWords);
            duplicate = false;
            return;
        }
        Entry& entry = m_entries.emplace_back();
        entry.raw.line = m_lineEnds.lineAt(offsetOf(element));
        duplicate = indexOfEntry(id) >= 0;
        if (!duplicate)
            m_entryIndex.insert(id, m_entries.size() - 1);
    }

    void readEntry(const pugi::xml_node& element)
    {
        const Id id = idOf(element);
        bool duplicate = false;
        newEntry(element, id, duplicate);
        if (m_tooMany)
            return;
        const qsizetype index = m_entries.size() - 1;
        if ((id.number < 0 && id.text.isEmpty()) || duplicate)
            m_unreadable.append(index);
        Entry& entry = m_entries[index];
        for (const pugi::xml_node& child : element.children())
            if (named(child, "translation"))
                readTranslation(child, entry, columnOfIdentifier(idOf(child)));
        for (int column = 0; column < keptColumns - 1; ++column)
            if (!m_joined[column].isEmpty())
                entry.raw.words[column] = m_joined[column].take();
    }

    void readTranslation(const pugi::xml_node& translation, Entry& entry, int column)
    {
        RawEntry& raw = entry.raw;
        // Languages past the fifth translation share the last place: one of
        // them is enough to report that they are left out.
        column = std::min(column, keptColumns - 1);
        if (raw.words.size() <= column) {
            raw.words.reserve(std::min(std::max(column + 1, m_columnCount), keptColumns));
            raw.words.resize(column + 1);
        }
        QString notes[3]; // comment, example, paraphrase
        static constexpr const char* noteNames[] = {"comment", "example", "paraphrase"};
        for (const pugi::xml_node& child : translation.children()) {
            if (named(child, "text")) {
                // A language given twice in one entry: both texts are kept,
                // as two words of one field. Past the fifth translation the
                // first one stands for those left out.
                if (column < keptColumns - 1)
                    m_joined[column].add(textOf(child));
                else if (raw.words[column].isEmpty())
                    raw.words[column] = textOf(child);
            } else if (named(child, "grade") && column <= 1) {
                const std::optional<int> grade = readGrade(child);
                std::optional<int>& slot =
                    column == 0 ? entry.foreignGrade : entry.translationGrade;
                if (!slot)
                    slot = grade;
            } else {
                for (int kind = 0; kind < 3; ++kind)
                    if (named(child, noteNames[kind]))
                        notes[kind] = textOf(child);
            }
        }
        // The notes of a language past the fifth translation go with it.
        if (column >= keptColumns - 1)
            return;
        for (int kind = 0; kind < 3; ++kind) {
            if (notes[kind].isEmpty())
                continue;
            if (column == 0)
                raw.notes.append(std::move(notes[kind]));
            else
                entry.translationNotes.append(
                    {column, u"Translation %1, %2: %3"_s.arg(column).arg(
                                 QLatin1StringView(noteNames[kind]), notes[kind])});
        }
    }

    std::optional<int> readGrade(const pugi::xml_node& grade)
    {
        std::optional<int> value;
        for (const pugi::xml_node& child : grade.children()) {
            if (named(child, "currentgrade")) {
                bool ok = false;
                const int number = textOf(child).trimmed().toInt(&ok);
                if (ok)
                    value = number;
            }
        }
        return value;
    }

    // Lessons hold references to entries, and lessons of their own (read in
    // document order, at whatever depth, without recursion).
    void readLessons(const pugi::xml_node& lessons)
    {
        pugi::xml_node node = lessons.first_child();
        while (node) {
            if (named(node, "entry")) {
                if (m_lessonOrder.size() >= 4 * maxWords) {
                    m_tooMany = true;
                    m_tooManyReason = u"its lessons list more than %1 entries, and a list keeps "
                                      "at most %2 words"_s.arg(4 * maxWords)
                                          .arg(maxWords);
                    return;
                }
                m_lessonOrder.append(idOf(node));
            } else if (named(node, "container") && node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node != lessons && !node.next_sibling())
                node = node.parent();
            if (node == lessons)
                break;
            node = node.next_sibling();
        }
    }

    // KVTML 1.x: <e><o>foreign</o><t g="2;3">translation</t>...</e>.
    void readOldEntry(const pugi::xml_node& element)
    {
        bool duplicate = false;
        const qsizetype index = m_entries.size();
        newEntry(element, Id{static_cast<int>(std::min<qsizetype>(index, 999999)), {}}, duplicate);
        if (m_tooMany)
            return;
        Entry& entry = m_entries[index];
        QStringList& words = entry.raw.words;
        for (const pugi::xml_node& child : element.children()) {
            const bool foreign = named(child, "o");
            if (!foreign && !named(child, "t"))
                continue;
            if (foreign && !words.isEmpty())
                continue;
            if (!foreign && words.isEmpty())
                words.append(QString());
            if (!foreign && words.size() == 1) {
                QString grade;
                appendXmlText(child.attribute("g").value(), grade, Raw::Attribute, m_scratch);
                bool ok = false;
                const int value = grade.section(QLatin1Char(';'), 0, 0).toInt(&ok);
                if (ok)
                    entry.translationGrade = value;
            }
            // KVTML 1.x names the languages by attributes of the first
            // entry: <o l="en"> and <t l="de">.
            if (index == 0 && words.size() < keptColumns)
                readOldLocale(child, foreign ? 0 : int(words.size()));
            QString text = textOf(child);
            if (words.size() < keptColumns)
                words.append(std::move(text));
            else if (words.last().isEmpty())
                words.last() = std::move(text);
        }
    }

    void readOldLocale(const pugi::xml_node& element, int column)
    {
        Language* language = languageOfColumn(column);
        const char* raw = element.attribute("l").value();
        if (!language || !*raw || !language->locale.isEmpty())
            return;
        QString locale;
        appendXmlText(raw, locale, Raw::Attribute, m_scratch);
        language->locale = locale.simplified();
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
            std::stable_sort(entry.translationNotes.begin(), entry.translationNotes.end(),
                             [](const Note& a, const Note& b) { return a.column < b.column; });
            for (Note& note : entry.translationNotes)
                entry.raw.notes.append(std::move(note.text));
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

    QByteArray m_bytes;
    char* m_data = nullptr; // the UTF-8 document, inside m_bytes
    qsizetype m_size = 0;
    bool m_converted = false; // from UTF-16 or UTF-32
    pugi::xml_document m_document;
    pugi::xml_node m_root;
    LineEnds m_lineEnds{0};
    qsizetype m_faultAt = -1;
    QString m_reason;
    QByteArray m_scratch; // a text with references, being decoded
    bool m_tooMany = false;
    QString m_tooManyReason;
    IdTable<int> m_columns; // languages by id
    int m_columnCount = 0;
    bool m_identifiersDeclared = false;
    ListLanguages m_languages; // of the foreign word and the translations
    QList<Entry> m_entries;
    IdTable<qsizetype> m_entryIndex; // indexes into m_entries
    QList<qsizetype> m_unreadable;
    QList<Id> m_lessonOrder;
    JoinedTexts m_joined[keptColumns - 1]; // of the entry being read, by column
};

// The one check of every text written as KVTML: XML 1.0 carries no control
// characters but tab, line feed and carriage return, nor U+FFFE and U+FFFF,
// and UTF-8 has no half of a surrogate pair. The index of the first such
// character, or -1.
qsizetype firstUnwritable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(c))
            return i;
    }
    return -1;
}

// A title comes from the file name, which may hold anything a name can:
// what XML cannot carry becomes a blank rather than a refusal.
QString writableTitle(QString title)
{
    for (qsizetype at = firstUnwritable(title); at >= 0; at = firstUnwritable(title))
        title[at] = QLatin1Char(' ');
    return title;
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

ImportResult readKvtml(QByteArray bytes)
{
    return KvtmlReader(std::move(bytes)).read();
}

bool looksLikeXml(QByteArrayView bytes)
{
    const Mark mark = markOf(bytes);
    // The first characters are enough; 256 bytes end no UTF-16 or UTF-32 unit halfway.
    const QByteArrayView start =
        bytes.sliced(mark.size).first(std::min<qsizetype>(bytes.size() - mark.size, 256));
    const QString text = mark.form == Form::Utf8 ? QString::fromUtf8(start)
                                                 : QStringDecoder(converterOf(mark.form),
                                                                  QStringConverter::Flag::Stateless)
                                                       .decode(start);
    qsizetype i = 0;
    while (i < text.size() &&
           (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    const QStringView rest = QStringView(text).sliced(i);
    return rest.startsWith("<?xml"_L1) || rest.startsWith("<kvtml"_L1) ||
           rest.startsWith("<!DOCTYPE"_L1) || rest.startsWith("<!--"_L1);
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

KvtmlEncoding encodeKvtml(const QList<WordEntry>& entries, const QString& title,
                          const ListLanguages& languages)
{
    KvtmlEncoding result;
    int translations = 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        for (int field = 0; field < WordEntry::textCount; ++field) {
            const QString& text = entry.text(field);
            if (field >= 1 && field <= 5 && !text.isEmpty())
                translations = std::max(translations, field);
            if (const qsizetype at = firstUnwritable(text); at >= 0) {
                result.entryPosition = static_cast<int>(i) + 1;
                result.field = field;
                result.character = text.mid(at, 1);
                return result;
            }
        }
    }

    // Written by hand rather than with QXmlStreamWriter, which measured four
    // to eight times slower on the largest list (some 25 MB of XML) and
    // writes a carriage return raw, which every XML reader reads back as a
    // line feed; here it is written as a reference.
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
    const QString safeTitle = writableTitle(title);
    appendElement(out, "  "_L1, "title"_L1, safeTitle);
    out.append(" </information>\n <identifiers>\n"_L1);
    for (int column = 0; column <= translations; ++column) {
        out.append("  <identifier id=\""_L1);
        out.appendNumber(column);
        out.append("\">\n"_L1);
        const Language& language =
            column == 0 ? languages.foreign : languages.translations[size_t(column - 1)];
        const QString name = languageName(language);
        appendElement(out, "   "_L1, "name"_L1,
                      !name.isEmpty() ? writableTitle(name)
                      : column == 0   ? u"Foreign word"_s
                                      : u"Translation %1"_s.arg(column));
        // A language whose locale is not known is written without one:
        // a reader would take any locale written for it at its word.
        if (!language.locale.isEmpty())
            appendElement(out, "   "_L1, "locale"_L1, writableTitle(language.locale));
        out.append("  </identifier>\n"_L1);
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
    appendElement(out, "   "_L1, "name"_L1, safeTitle);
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
