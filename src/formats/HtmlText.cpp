#include "HtmlText.h"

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

// The character a reference names, or 0 when it names none.
char32_t referencedCharacter(QStringView name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        const bool hex =
            name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        bool ok = false;
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        return code;
    }
    for (size_t i = 0; i < latin1Names.size(); ++i)
        if (name == QLatin1String(latin1Names[i]))
            return static_cast<char32_t>(0xA0 + i);
    for (const NamedCharacter& named : otherNames)
        if (name == QLatin1String(named.name))
            return named.code;
    return 0;
}

// The tag's name in lower case: "br" of "<br/>", "div" of "</div >".
QString tagName(QStringView tag)
{
    qsizetype i = tag.startsWith(QLatin1Char('/')) ? 1 : 0;
    const qsizetype start = i;
    while (i < tag.size() && tag[i].isLetterOrNumber())
        ++i;
    return tag.sliced(start, i - start).toString().toLower();
}

enum class Break { None, Line, Block };

Break breakOfTag(QStringView tag)
{
    const QString name = tagName(tag);
    if (name == QLatin1String("br"))
        return Break::Line;
    // A block starts on a line of its own, and what follows it too.
    if (name == QLatin1String("div") || name == QLatin1String("p") || name == QLatin1String("li") ||
        name == QLatin1String("tr"))
        return Break::Block;
    return Break::None;
}

class PlainText {
public:
    void appendCharacter(char32_t c)
    {
        if (c == U'\u00A0' || c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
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

} // namespace

QString plainTextOfHtml(QStringView html)
{
    PlainText out;
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
            if (end > i + 1 && (html[i + 1].isLetter() || html[i + 1] == QLatin1Char('/') ||
                                html[i + 1] == QLatin1Char('!'))) {
                out.breakLine(breakOfTag(html.sliced(i + 1, end - i - 1)));
                i = end + 1;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i + 1);
            if (end > i + 1 && end - i <= 12) {
                if (const char32_t referenced =
                        referencedCharacter(html.sliced(i + 1, end - i - 1))) {
                    out.appendCharacter(referenced);
                    i = end + 1;
                    continue;
                }
            }
        }
        if (c.isHighSurrogate() && i + 1 < html.size() && html[i + 1].isLowSurrogate()) {
            out.appendCharacter(QChar::surrogateToUcs4(c, html[i + 1]));
            i += 2;
            continue;
        }
        out.appendCharacter(c.unicode());
        ++i;
    }
    return out.take();
}
