/*
 * Turns bytes into text and back through two tables built once from Qt's Windows-1252 decoder.
 * decode maps each byte to one UTF-16 unit, and firstUnencodable looks each unit up in the reverse
 * table. canEncode and encode build on that lookup, so encode checks the whole text before it
 * appends a single byte.
 */
#include "CodePage.h"

#include <QStringDecoder>
#include <QtGlobal>

#include <array>

namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // One entry for each UTF-16 unit, so a character outside the Basic Multilingual Plane, stored
    // as two surrogates, is looked up unit by unit.
    std::array<qint16, 65536> toByte{}; // -1 where the character has no byte

    Tables()
    {
        QStringDecoder decoder("windows-1252");
        if (!decoder.isValid())
            qFatal("The Windows-1252 code page is not available in this Qt build.");
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString chars = decoder.decode(all);
        Q_ASSERT(chars.size() == 256);
        toByte.fill(-1);
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = chars.at(b).unicode();
            // Where two bytes decode to the same character, the higher byte is the one the reverse
            // table keeps.
            toByte[toUnicode[b]] = static_cast<qint16>(b);
        }
    }
};

const Tables& tables()
{
    // Built on the first call; a function-local static is initialised only once, even when threads
    // race to it.
    static const Tables instance;
    return instance;
}

} // namespace

namespace CodePage {

QString decode(QByteArrayView bytes)
{
    const Tables& t = tables();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = t.toUnicode[static_cast<uchar>(bytes[i])];
    return text;
}

qsizetype firstUnencodable(QStringView text)
{
    const Tables& t = tables();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (t.toByte[text[i].unicode()] < 0)
            return i;
    }
    return -1;
}

bool canEncode(QStringView text)
{
    return firstUnencodable(text) < 0;
}

bool encode(QStringView text, QByteArray& out)
{
    if (!canEncode(text))
        return false;
    const Tables& t = tables();
    const qsizetype start = out.size();
    // Reached only after canEncode passed, so on failure `out` keeps its old size and bytes.
    out.resize(start + text.size());
    char* dest = out.data() + start;
    for (QChar c : text)
        *dest++ = static_cast<char>(t.toByte[c.unicode()]);
    return true;
}

} // namespace CodePage
