#include "HtmlText.h"

#include <algorithm>
#include <array>

namespace {

// The names of the characters U+00A0 to U+00FF, in code order.
constexpr std::array<const char*, 96> latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct NamedCharacter {
    const char* name;
    char32_t code;
};
constexpr NamedCharacter otherNames[] = {
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"ndash", U'\u2013'},  {"mdash", U'\u2014'},  {"lsquo", U'\u2018'},
    {"rsquo", U'\u2019'},  {"sbquo", U'\u201A'},  {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},
    {"bdquo", U'\u201E'},  {"hellip", U'\u2026'}, {"euro", U'\u20AC'},   {"bull", U'\u2022'},
    {"trade", U'\u2122'},  {"OElig", U'\u0152'},  {"oelig", U'\u0153'},  {"Scaron", U'\u0160'},
    {"scaron", U'\u0161'}, {"Yuml", U'\u0178'},   {"dagger", U'\u2020'}, {"Dagger", U'\u2021'},
    {"permil", U'\u2030'}, {"lsaquo", U'\u2039'}, {"rsaquo", U'\u203A'}, {"circ", U'\u02C6'},
    {"tilde", U'\u02DC'},  {"fnof", U'\u0192'},
};

// The character a named reference (without & and ;) names, or 0.
char32_t namedCharacter(QStringView name)
{
    for (size_t i = 0; i < latin1Names.size(); ++i)
        if (name == QLatin1String(latin1Names[i]))
            return static_cast<char32_t>(0xA0 + i);
    for (const NamedCharacter& named : otherNames)
        if (name == QLatin1String(named.name))
            return named.code;
    return 0;
}

// What a numeric reference to 0x80..0x9F stands for: the Windows-1252
// character of that byte, as browsers read it (0 where the byte has none).
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t numberedCharacter(char32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return U'\uFFFD';
    if (code >= 0x80 && code <= 0x9F && windows1252High[code - 0x80] != 0)
        return windows1252High[code - 0x80];
    return code;
}

bool isAsciiAlpha(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// HTML's white space: what separates a tag's name and attributes.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

char16_t asciiLower(QChar c)
{
    return (c >= u'A' && c <= u'Z') ? c.unicode() + (u'a' - u'A') : c.unicode();
}

enum class Break { None, Blank, Line, Block };

// Elements that start on a line of their own, and what follows them too.
constexpr const char* blockNames[] = {
    "address",  "article",    "aside",   "blockquote", "dd",   "details", "div", "dl", "dt",
    "fieldset", "figcaption", "figure",  "footer",     "form", "h1",      "h2",  "h3", "h4",
    "h5",       "h6",         "header",  "hr",         "li",   "main",    "nav", "ol", "p",
    "pre",      "section",    "summary", "table",      "tr",   "ul",
};

Break breakOfTag(QStringView name)
{
    if (name == u"br")
        return Break::Line;
    for (const char* block : blockNames)
        if (name == QLatin1StringView(block))
            return Break::Block;
    if (name == u"td" || name == u"th")
        return Break::Blank;
    return Break::None;
}

// How the text after a start tag is read until its end tag.
enum class TextKind {
    Markup,      // tags and references
    RawText,     // no tags, no references, up to the element's end tag
    Replaceable, // references but no tags (title, textarea)
    Script,      // as raw text, with the escapes of script data
    Plain,       // everything to the end is text (plaintext)
};

struct ElementRule {
    const char* name;
    TextKind kind;
    bool shown; // whether a browser shows its text
};
// Elements whose text is read in a way of its own, or not shown at all. The
// contents of a template is inert: it is read as markup but not shown.
constexpr ElementRule elementRules[] = {
    {"script", TextKind::Script, false},       {"style", TextKind::RawText, false},
    {"noscript", TextKind::RawText, false},    {"iframe", TextKind::RawText, false},
    {"noembed", TextKind::RawText, false},     {"noframes", TextKind::RawText, false},
    {"xmp", TextKind::RawText, true},          {"title", TextKind::Replaceable, false},
    {"textarea", TextKind::Replaceable, true}, {"plaintext", TextKind::Plain, true},
};

class PlainText {
public:
    void appendCharacter(char32_t c)
    {
        if (c == U'\u00A0' || c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f') {
            m_pendingBlank = !m_text.isEmpty() && !m_atLineStart;
            return;
        }
        if (m_pendingBlank)
            m_text.append(QLatin1Char(' '));
        m_pendingBlank = false;
        m_atLineStart = false;
        if (QChar::requiresSurrogates(c)) {
            m_text.append(QChar::highSurrogate(c));
            m_text.append(QChar::lowSurrogate(c));
        } else {
            m_text.append(QChar(static_cast<char16_t>(c)));
        }
    }
    void breakLine(Break kind)
    {
        if (kind == Break::None || (kind == Break::Block && m_atLineStart))
            return;
        if (kind == Break::Blank) {
            m_pendingBlank = !m_text.isEmpty() && !m_atLineStart;
            return;
        }
        m_pendingBlank = false;
        if (!m_text.isEmpty())
            m_text.append(QLatin1String("\r\n"));
        m_atLineStart = true;
    }
    QString take()
    {
        while (m_text.endsWith(QLatin1String("\r\n")))
            m_text.chop(2);
        return std::move(m_text);
    }

private:
    QString m_text;
    bool m_pendingBlank = false;
    bool m_atLineStart = true;
};

// Reads HTML by the tokenization rules of the HTML standard: each state it
// needs, in one pass that looks at every character a bounded number of
// times, so a field of a million unclosed '<' or '&' takes no longer than
// a million letters. See HtmlText.h for why no library reads it.
class HtmlReader {
public:
    explicit HtmlReader(QStringView html) : m_html(html), m_end(html.size()) {}

    QString read()
    {
        qsizetype i = 0;
        while (i < m_end) {
            const QChar c = m_html[i];
            if (c == u'<')
                i = readMarkup(i);
            else if (c == u'&')
                i = readReference(i);
            else
                i = readCharacter(i);
        }
        return m_out.take();
    }

private:
    bool shown() const { return m_hiddenDepth == 0; }

    // One character of text, both halves of a surrogate pair.
    qsizetype readCharacter(qsizetype i)
    {
        const QChar c = m_html[i];
        if (c.isHighSurrogate() && i + 1 < m_end && m_html[i + 1].isLowSurrogate()) {
            if (shown())
                m_out.appendCharacter(QChar::surrogateToUcs4(c, m_html[i + 1]));
            return i + 2;
        }
        if (shown())
            m_out.appendCharacter(c.unicode());
        return i + 1;
    }

    // A character reference at `i` (an '&'): where reading goes on. Named
    // references are read only with their ';': browsers also take a few old names
    // without one ("&not" of "&notit;"), but telling those from the longer
    // names this table lacks ("&notin;") takes the standard's whole table.
    qsizetype readReference(qsizetype i)
    {
        qsizetype j = i + 1;
        char32_t referenced = 0;
        if (j < m_end && m_html[j] == u'#') {
            ++j;
            const bool hex = j < m_end && (m_html[j] == u'x' || m_html[j] == u'X');
            if (hex)
                ++j;
            const qsizetype digits = j;
            char32_t code = 0;
            for (; j < m_end; ++j) {
                const int digit = hex ? hexValue(m_html[j])
                                      : (isAsciiDigit(m_html[j]) ? m_html[j].unicode() - u'0' : -1);
                if (digit < 0)
                    break;
                code = std::min<char32_t>(code * (hex ? 16 : 10) + digit, 0x110000);
            }
            if (j > digits) {
                referenced = numberedCharacter(code);
                if (j < m_end && m_html[j] == u';')
                    ++j;
            }
        } else {
            // The longest name is short: a long run of letters is no reference.
            constexpr qsizetype longestName = 8;
            while (j < m_end && j - i <= longestName && m_html[j].isLetterOrNumber() &&
                   m_html[j].unicode() < 0x80)
                ++j;
            if (j < m_end && m_html[j] == u';' && j > i + 1) {
                referenced = namedCharacter(m_html.sliced(i + 1, j - i - 1));
                ++j;
            }
        }
        if (referenced == 0)
            return readCharacter(i); // the '&' as it is written
        if (shown())
            m_out.appendCharacter(referenced);
        return j;
    }

    // What starts with '<' at `i`: a tag, a comment, a declaration, or the
    // '<' itself as text. Returns where reading goes on.
    qsizetype readMarkup(qsizetype i)
    {
        const qsizetype j = i + 1;
        if (j >= m_end)
            return readCharacter(i);
        const QChar c = m_html[j];
        if (isAsciiAlpha(c))
            return readTag(j, false);
        if (c == u'/') {
            if (j + 1 >= m_end) { // "</" at the end is text
                readCharacter(i);
                return readCharacter(j);
            }
            if (isAsciiAlpha(m_html[j + 1]))
                return readTag(j + 1, true);
            if (m_html[j + 1] == u'>')
                return j + 2; // "</>" is dropped
            return skipBogusComment(j + 1);
        }
        if (c == u'!') {
            if (m_html.sliced(j + 1).startsWith(u"--"))
                return skipComment(j + 3);
            // <!DOCTYPE ...>, <![CDATA[...]> (outside SVG and MathML) and the
            // rest of "<!" end at the first '>'.
            return skipBogusComment(j + 1);
        }
        if (c == u'?')
            return skipBogusComment(j);
        return readCharacter(i);
    }

    // A comment's contents start at `i`: it ends at "-->" or "--!>", or at
    // once with "<!-->" and "<!--->"; an unclosed one runs to the end.
    qsizetype skipComment(qsizetype i)
    {
        if (i < m_end && m_html[i] == u'>')
            return i + 1;
        if (m_html.sliced(i).startsWith(u"->"))
            return i + 2;
        for (qsizetype from = i;;) {
            const qsizetype dashes = m_html.indexOf(u"--", from);
            if (dashes < 0)
                return m_end;
            const QStringView after = m_html.sliced(dashes + 2);
            if (after.startsWith(u'>'))
                return dashes + 3;
            if (after.startsWith(u"!>"))
                return dashes + 4;
            from = dashes + 1;
        }
    }

    qsizetype skipBogusComment(qsizetype i)
    {
        const qsizetype close = m_html.indexOf(u'>', i);
        return close < 0 ? m_end : close + 1;
    }

    // A tag whose name starts at `i`; its attributes are read past, quoted
    // values with whatever they hold. A tag the text ends inside is dropped.
    qsizetype readTag(qsizetype i, bool endTag)
    {
        // No name this reader acts on is longer than this; a longer one is
        // read past and acts on nothing.
        constexpr qsizetype longestName = 10;
        std::array<char16_t, longestName> letters{};
        qsizetype j = i;
        for (; j < m_end && !isHtmlSpace(m_html[j]) && m_html[j] != u'/' && m_html[j] != u'>'; ++j)
            if (j - i < longestName)
                letters[j - i] = asciiLower(m_html[j]);
        const QStringView name(letters.data(), j - i <= longestName ? j - i : 0);
        for (;;) {
            while (j < m_end && (isHtmlSpace(m_html[j]) || m_html[j] == u'/'))
                ++j;
            if (j >= m_end)
                return m_end;
            if (m_html[j] == u'>')
                return actOnTag(name, endTag, j + 1);
            // An attribute's name: its first character may be anything.
            ++j;
            while (j < m_end && !isHtmlSpace(m_html[j]) && m_html[j] != u'/' && m_html[j] != u'>' &&
                   m_html[j] != u'=')
                ++j;
            while (j < m_end && isHtmlSpace(m_html[j]))
                ++j;
            if (j >= m_end || m_html[j] != u'=')
                continue;
            ++j;
            while (j < m_end && isHtmlSpace(m_html[j]))
                ++j;
            if (j < m_end && (m_html[j] == u'"' || m_html[j] == u'\'')) {
                const qsizetype close = m_html.indexOf(m_html[j], j + 1);
                if (close < 0)
                    return m_end;
                j = close + 1;
            } else {
                while (j < m_end && !isHtmlSpace(m_html[j]) && m_html[j] != u'>')
                    ++j;
            }
        }
    }

    // After a tag that ends at `next`: its line break, and the text of the
    // elements read in a way of their own. Returns where reading goes on.
    qsizetype actOnTag(QStringView name, bool endTag, qsizetype next)
    {
        if (name == u"template") {
            if (!endTag)
                ++m_hiddenDepth;
            else if (m_hiddenDepth > 0)
                --m_hiddenDepth;
            return next;
        }
        if (shown())
            m_out.breakLine(breakOfTag(name));
        if (endTag)
            return next;
        for (const ElementRule& rule : elementRules) {
            if (name != QLatin1String(rule.name))
                continue;
            const bool show = rule.shown && shown();
            if (rule.kind == TextKind::Plain) {
                if (show)
                    emitText(next, m_end, false);
                return m_end;
            }
            const qsizetype close = rule.kind == TextKind::Script
                                        ? endOfScript(next)
                                        : findEndTag(next, QLatin1String(rule.name));
            if (show)
                emitText(next, close, rule.kind == TextKind::Replaceable);
            return close;
        }
        return next;
    }

    // Whether the tag name `name` (in small letters) stands at `i`, in any
    // case, ended by white space, '/' or '>'.
    bool isTagNameAt(qsizetype i, QLatin1StringView name) const
    {
        if (i + name.size() >= m_end)
            return false;
        for (qsizetype k = 0; k < name.size(); ++k)
            if (asciiLower(m_html[i + k]) != static_cast<char16_t>(name[k].unicode()))
                return false;
        const QChar after = m_html[i + name.size()];
        return isHtmlSpace(after) || after == u'/' || after == u'>';
    }

    // Whether the end tag of `name` ("</name") starts at `i`.
    bool isEndTagAt(qsizetype i, QLatin1StringView name) const
    {
        return i + 1 < m_end && m_html[i] == u'<' && m_html[i + 1] == u'/' &&
               isTagNameAt(i + 2, name);
    }

    // Where the raw text from `i` ends: at the element's end tag, else at the end.
    qsizetype findEndTag(qsizetype i, QLatin1StringView name) const
    {
        for (qsizetype from = i;;) {
            const qsizetype open = m_html.indexOf(u"</", from);
            if (open < 0)
                return m_end;
            if (isEndTagAt(open, name))
                return open;
            from = open + 1;
        }
    }

    // Where a script's text from `i` ends. Inside "<!--", a "<script" opens
    // a nested part that its own "</script" closes, and "-->" leaves both.
    qsizetype endOfScript(qsizetype i) const
    {
        enum { Plain, Escaped, DoubleEscaped } state = Plain;
        const QLatin1StringView script("script");
        for (qsizetype k = i; k < m_end; ++k) {
            const QStringView rest = m_html.sliced(k);
            if (state != DoubleEscaped && isEndTagAt(k, script))
                return k;
            if (state == Plain && rest.startsWith(u"<!--")) {
                state = Escaped;
                k += 1; // the dashes may close it at once: "<!-->"
            } else if (state != Plain && rest.startsWith(u"-->")) {
                state = Plain;
                k += 2;
            } else if (state == Escaped && isScriptStartAt(k)) {
                state = DoubleEscaped;
            } else if (state == DoubleEscaped && isEndTagAt(k, script)) {
                state = Escaped;
            }
        }
        return m_end;
    }

    bool isScriptStartAt(qsizetype k) const
    {
        return k < m_end && m_html[k] == u'<' && isTagNameAt(k + 1, QLatin1StringView("script"));
    }

    // The text from `from` to `to` as it is written, with its references
    // read where `references` says so.
    void emitText(qsizetype from, qsizetype to, bool references)
    {
        qsizetype i = from;
        while (i < to)
            i = references && m_html[i] == u'&' ? readReference(i) : readCharacter(i);
    }

    QStringView m_html;
    qsizetype m_end;
    int m_hiddenDepth = 0; // inside how many templates
    PlainText m_out;
};

} // namespace

QString plainTextOfHtml(QStringView html)
{
    return HtmlReader(html).read();
}
