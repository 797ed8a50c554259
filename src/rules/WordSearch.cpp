#include "WordSearch.h"

#include <QChar>

#include <array>
#include <memory>

// How a text is folded. Its canonical decomposition (NFD) is taken, so that
// texts Unicode holds equal fold alike, whether é came composed or as e and
// a combining accent. Of what that gives:
// - marks that are accents or optional vowel points are dropped: the
//   nonspacing marks shared by the scripts (the combining accents of Latin,
//   Greek and Cyrillic, Arabic harakat, variation selectors) and those of
//   Hebrew and Arabic (niqqud, cantillation, Quranic marks), and the Arabic
//   tatweel, which only stretches a word. The marks of other scripts are
//   letters there (the vowel signs of Devanagari or Thai, a virama) and
//   count, as do the Japanese voicing marks: か and が are two kana;
// - every other character is case folded (simple folding, one character
//   for one: final sigma folds to σ), then
// - a handful of letters that carry a stroke or bar as part of their shape,
//   and so have no decomposition to drop it from, fold to their base letter
//   (see strokeLetters), and sharp s folds to "ss".
// Compatibility forms (the ligature ﬁ, full-width letters) are not folded:
// they are other characters, as they are when an answer is judged.
//
// A search compares folded texts, so "LODZ" finds "Łódź", "ежик" finds
// "ёжик" and "strasse" finds "Straße". A Hangul syllable decomposes into its
// jamo, so a search ending in a syllable typed so far (하) finds the words
// that hold the whole syllable (한): the way the syllable grows as it is typed.

namespace {

// What one UTF-16 unit folds to: up to three units, none for a mark that is
// dropped. `whole` is false where a text holding the unit must be
// decomposed as a whole before it is folded: a surrogate (characters
// outside the first plane are folded as code points), and a mark that is
// kept and may be reordered among the marks next to it.
struct UnitFold {
    std::array<char16_t, 3> units{};
    quint8 count = 0;
    bool whole = true;
};

// Letters with a stroke or bar through them have no canonical decomposition,
// yet readers take them for their base letter with a mark, as they do é:
// Polish ł, Croatian and Vietnamese đ, Danish and Norwegian ø, Maltese ħ,
// Sami ŧ and ǥ, and the barred letters of African and phonetic alphabets.
// Only small letters are listed: capitals are case folded to them first.
// Turkish dotless ı joins them, as a capital I typed in a search stands for
// it as much as for i.
constexpr std::pair<char16_t, char16_t> strokeLetters[] = {
    {u'\u0111', u'd'}, // đ d with stroke
    {u'\u0127', u'h'}, // ħ h with stroke
    {u'\u0131', u'i'}, // ı dotless i
    {u'\u0142', u'l'}, // ł l with stroke
    {u'\u0167', u't'}, // ŧ t with stroke
    {u'\u00f8', u'o'}, // ø o with stroke
    {u'\u0180', u'b'}, // ƀ b with stroke
    {u'\u019a', u'l'}, // ƚ l with bar
    {u'\u01b6', u'z'}, // ƶ z with stroke
    {u'\u01e5', u'g'}, // ǥ g with stroke
    {u'\u023c', u'c'}, // ȼ c with stroke
    {u'\u0247', u'e'}, // ɇ e with stroke
    {u'\u0249', u'j'}, // ɉ j with stroke
    {u'\u024d', u'r'}, // ɍ r with stroke
    {u'\u024f', u'y'}, // ɏ y with stroke
    {u'\u0268', u'i'}, // ɨ i with stroke
    {u'\u0289', u'u'}, // ʉ u bar
    {u'\u1d7d', u'p'}, // ᵽ p with stroke
    {u'\u2c65', u'a'}, // ⱥ a with stroke
    {u'\u2c66', u't'}, // ⱦ t with diagonal stroke
    {u'\ua741', u'k'}, // ꝁ k with stroke
    {u'\ua751', u'p'}, // ꝑ p with stroke through descender
    {u'\ua757', u'q'}, // ꝗ q with stroke through descender
    {u'\ua7a1', u'g'}, // ꞡ g with oblique stroke
    {u'\ua7a3', u'k'}, // ꞣ k with oblique stroke
    {u'\ua7a5', u'n'}, // ꞥ n with oblique stroke
    {u'\ua7a7', u'r'}, // ꞧ r with oblique stroke
    {u'\ua7a9', u's'}, // ꞩ s with oblique stroke
    {u'\ua793', u'c'}, // ꞓ c with bar
    {u'\ua7b9', u'u'}, // ꞹ u with stroke
};

constexpr char16_t tatweel = u'\u0640';
constexpr char16_t voicedSoundMark = u'\u3099';
constexpr char16_t semiVoicedSoundMark = u'\u309a';

// Whether a character of a decomposed text is left out of the folded one.
bool isDropped(char32_t c)
{
    if (c == tatweel)
        return true;
    if (QChar::category(c) != QChar::Mark_NonSpacing || c == voicedSoundMark ||
        c == semiVoicedSoundMark)
        return false;
    switch (QChar::script(c)) {
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Hebrew:
    case QChar::Script_Arabic:
        return true;
    default:
        return false;
    }
}

// Case folds a character that has no decomposition, and takes a stroke
// letter to its base; appends the result.
void appendFoldedCharacter(char32_t c, QString& out)
{
    if (isDropped(c))
        return;
    c = QChar::toCaseFolded(c);
    if (c == u'\u00df') { // ß, and ẞ folded to it
        out += QLatin1String("ss");
        return;
    }
    for (const auto& [letter, base] : strokeLetters) {
        if (c == letter) {
            out += QChar(base);
            return;
        }
    }
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// A text's fold the long way: decomposed whole, then each code point.
void appendFoldedSlowly(QStringView text, QString& out)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() &&
            decomposed[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), decomposed[++i].unicode());
        appendFoldedCharacter(c, out);
    }
}

// Each unit's fold, made once: the fold of a whole list is a look-up per
// character, and a text of units that are all `whole` folds unit by unit
// exactly as it does decomposed whole.
const std::array<UnitFold, 0x10000>& foldTable()
{
    static const auto table = [] {
        auto folds = std::make_unique<std::array<UnitFold, 0x10000>>();
        QString folded;
        for (char32_t u = 0; u < 0x10000; ++u) {
            UnitFold& fold = (*folds)[u];
            const QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate()) {
                fold.units[0] = c.unicode();
                fold.count = 1;
                fold.whole = false;
                continue;
            }
            folded.clear();
            appendFoldedSlowly(QStringView(&c, 1), folded);
            // Marks that are kept and follow no letter of their own may be
            // reordered with the marks of the character before them; a fold
            // of more than three units is past the table.
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            bool reorderable = false;
            if (decomposed.front().combiningClass() != 0) {
                for (const QChar part : decomposed)
                    reorderable |= part.combiningClass() != 0 && !isDropped(part.unicode());
            }
            fold.whole = folded.size() <= 3 && !reorderable;
            fold.count = static_cast<quint8>(std::min<qsizetype>(folded.size(), 3));
            for (qsizetype i = 0; i < fold.count; ++i)
                fold.units[size_t(i)] = folded[i].unicode();
        }
        return folds;
    }();
    return *table;
}

// Appends the fold of `text` to `out`.
void appendFolded(QStringView text, QString& out, const std::array<UnitFold, 0x10000>& table)
{
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size());
    QChar* at = out.data() + start;
    for (const QChar c : text) {
        const UnitFold& fold = table[c.unicode()];
        if (!fold.whole) {
            out.resize(start);
            appendFoldedSlowly(text, out);
            return;
        }
        for (quint8 i = 0; i < fold.count; ++i)
            *at++ = QChar(fold.units[i]);
    }
    out.resize(at - out.constData());
}

} // namespace

QString foldForSearch(QStringView text)
{
    QString folded;
    appendFolded(text, folded, foldTable());
    return folded;
}

bool entryMatches(const WordEntry& entry, QStringView folded)
{
    if (folded.isEmpty())
        return true;
    const auto& table = foldTable();
    QString text;
    for (const QString* field :
         {&entry.foreign, &entry.translation1, &entry.translation2, &entry.translation3,
          &entry.translation4, &entry.translation5, &entry.phrases}) {
        text.clear();
        appendFolded(*field, text, table);
        if (text.contains(folded))
            return true;
    }
    return false;
}

namespace {

// Ends every text in the folded list: a noncharacter, which no text typed
// or read holds, so no match runs from one text into the next.
constexpr char16_t separator = 0xFFFF;

} // namespace

FoldedList::FoldedList(const QList<WordEntry>& list)
{
    // Most texts fold to as many units as they have, or fewer; the text
    // grows where they do not, and gives back what it did not use.
    qsizetype size = 0;
    for (const WordEntry& e : list)
        size += e.foreign.size() + e.translation1.size() + e.translation2.size() +
                e.translation3.size() + e.translation4.size() + e.translation5.size() +
                e.phrases.size() + WordEntry::textCount;
    const auto& table = foldTable();
    m_text.reserve(size);
    m_starts.reserve(size_t(list.size()) + 1);
    for (const WordEntry& e : list) {
        m_starts.push_back(m_text.size());
        for (const QString* text : {&e.foreign, &e.translation1, &e.translation2, &e.translation3,
                                    &e.translation4, &e.translation5, &e.phrases}) {
            appendFolded(*text, m_text, table);
            m_text += QChar(separator);
        }
    }
    m_starts.push_back(m_text.size());
    m_text.squeeze();
}

std::vector<bool> FoldedList::entriesHolding(QStringView folded) const
{
    const size_t count = m_starts.size() - 1;
    if (folded.isEmpty())
        return std::vector<bool>(count, true);
    std::vector<bool> holding(count, false);
    if (folded.contains(QChar(separator)))
        return holding;
    // Each place that starts as the search text does is found by a scan
    // for one character, which Qt does many characters at a time; the rest
    // of the text is compared there. Both texts are folded, dropped marks
    // and all, so the first character searched for is one the folded list
    // holds wherever the search text is.
    const QStringView text(m_text);
    const QChar first = folded.front();
    qsizetype from = 0;
    size_t entry = 0;
    for (;;) {
        const qsizetype at = text.indexOf(first, from);
        if (at < 0)
            break;
        if (text.sliced(at).startsWith(folded)) {
            // Found in a later entry than the last one: step to it, then on
            // to the next entry, whose texts are searched next.
            while (m_starts[entry + 1] <= at)
                ++entry;
            holding[entry] = true;
            from = m_starts[++entry];
        } else {
            from = at + 1;
        }
    }
    return holding;
}
