#include "WordSearch.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

// How a text is folded. Its canonical decomposition (NFD) is taken, so that
// texts Unicode holds equal fold alike, whether é came composed or as e and
// a combining accent. Of what that gives:
// - marks that are accents or optional vowel points are dropped: the
//   nonspacing marks shared by the scripts (the combining accents of Latin,
//   Greek and Cyrillic, Arabic harakat, variation selectors) and those of
//   Hebrew and Arabic (niqqud, cantillation, Quranic marks), and the Arabic
//   tatweel, which only stretches a word. The marks of other scripts are
//   letters there (the vowel signs of Devanagari or Thai, a virama) and
//   count, as do the Japanese voicing marks: か and が are two kana. As
//   with any part of a word, a search for the letter alone finds it with
//   such a mark (か finds が, क finds कि), not the other way round;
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

// What one UTF-16 unit folds to: the fold of its decomposition, up to
// three units, none for a mark that is dropped.
struct UnitFold {
    enum Kind : quint8 {
        // Its decomposition starts with a character of combining class 0,
        // which no mark is reordered across; `tail` of its units are kept
        // marks after the last such character, where the next marks go.
        Starter,
        // Its decomposition is marks only; those kept go among the marks
        // before them in the order of their combining classes.
        Marks,
        // A surrogate: the text is decomposed and folded by code points.
        Whole,
    };
    std::array<char16_t, 3> units{};
    quint8 count = 0;
    Kind kind = Starter;
    quint8 tail = 0;
};

// Each unit's fold; and, for the many units that fold to one unit of class
// 0 (a letter, small or without its accent), that unit alone, in a table a
// quarter the size, so that the fold of most texts is one look-up and one
// store a unit. The others have `useFull` there.
struct FoldTable {
    static constexpr char16_t useFull = 0xFFFF;
    std::array<UnitFold, 0x10000> full;
    std::array<char16_t, 0x10000> single;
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

// Each unit's fold, made once: the fold of a whole list is a look-up per
// character.
const FoldTable& foldTable()
{
    static const auto table = [] {
        auto folds = std::make_unique<FoldTable>();
        QString folded;
        for (char32_t u = 0; u < 0x10000; ++u) {
            UnitFold& fold = folds->full[u];
            folds->single[u] = FoldTable::useFull;
            const QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate()) {
                fold.units[0] = c.unicode();
                fold.count = 1;
                fold.kind = UnitFold::Whole;
                continue;
            }
            // A character of the first plane decomposes into characters of
            // the first plane.
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            folded.clear();
            int tail = 0;
            bool starter = false;
            for (const QChar part : decomposed) {
                const qsizetype before = folded.size();
                appendFoldedCharacter(part.unicode(), folded);
                if (part.combiningClass() == 0) {
                    starter = true;
                    tail = 0;
                } else {
                    tail += int(folded.size() - before);
                }
            }
            if (decomposed.front().combiningClass() == 0)
                fold.kind = UnitFold::Starter;
            else if (!starter)
                fold.kind = UnitFold::Marks;
            else
                fold.kind = UnitFold::Whole; // marks, then a letter: Unicode has none
            if (folded.size() > 3)
                fold.kind = UnitFold::Whole; // none of the first plane folds so long
            fold.count = static_cast<quint8>(std::min<qsizetype>(folded.size(), 3));
            fold.tail = static_cast<quint8>(std::min(tail, int(fold.count)));
            for (qsizetype i = 0; i < fold.count; ++i)
                fold.units[size_t(i)] = folded[i].unicode();
            if (fold.kind == UnitFold::Starter && fold.count == 1 && fold.tail == 0 &&
                fold.units[0] != FoldTable::useFull)
                folds->single[u] = fold.units[0];
        }
        return folds;
    }();
    return *table;
}

// A text's fold the long way: decomposed whole, then each character; one
// of the first plane, decomposed already, folds as the table says.
void appendFoldedSlowly(QStringView text, QString& out, const FoldTable& table)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const char16_t unit = decomposed[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < decomposed.size() &&
            decomposed[i + 1].isLowSurrogate()) {
            appendFoldedCharacter(QChar::surrogateToUcs4(unit, decomposed[++i].unicode()), out);
            continue;
        }
        const UnitFold& fold = table.full[unit];
        out.append(reinterpret_cast<const QChar*>(fold.units.data()), fold.count);
    }
}

// Where a fold is being written: its end, and where the marks after the
// last character of class 0 start.
struct FoldCursor {
    char16_t* at;
    char16_t* run;
};

// The fold of a unit that is not a letter folding to one unit: a dropped
// mark, a letter folding to none or several, a kept mark put in its order.
// `at` is nullptr for a surrogate.
[[gnu::noinline]] FoldCursor foldUncommon(char16_t unit, FoldCursor cursor, const FoldTable& table)
{
    const UnitFold& fold = table.full[unit];
    if (fold.kind == UnitFold::Starter) {
        cursor.at = std::copy_n(fold.units.data(), fold.count, cursor.at);
        cursor.run = cursor.at - fold.tail;
    } else if (fold.kind == UnitFold::Marks) {
        for (quint8 i = 0; i < fold.count; ++i) {
            const char16_t mark = fold.units[i];
            const int order = QChar::combiningClass(mark);
            char16_t* place = cursor.at;
            while (place > cursor.run && QChar::combiningClass(place[-1]) > order)
                --place;
            std::move_backward(place, cursor.at, cursor.at + 1);
            *place = mark;
            ++cursor.at;
        }
    } else {
        cursor.at = nullptr;
    }
    return cursor;
}

// Writes the fold of `text` from `at`, which has room for three units a
// unit of `text`, and returns where it ends; nullptr when the text must be
// folded the long way (a character outside the first plane).
//
// What folding the text's decomposition (NFD) gives, without making the
// decomposition. Each unit's fold is the fold of its own decomposition; what
// decomposing the whole text adds is the canonical order of the marks
// between two characters of class 0, which is kept here for the marks that
// are kept: each goes after the marks of its run whose combining class is
// not greater than its own.
QChar* foldInto(QStringView text, QChar* at, const FoldTable& table)
{
    const char16_t* from = text.utf16();
    const char16_t* const end = from + text.size();
    FoldCursor cursor{reinterpret_cast<char16_t*>(at), reinterpret_cast<char16_t*>(at)};
    for (; from != end; ++from) {
        if (const char16_t single = table.single[*from]; single != FoldTable::useFull) {
            *cursor.at++ = single;
            cursor.run = cursor.at;
            continue;
        }
        cursor = foldUncommon(*from, cursor, table);
        if (!cursor.at)
            return nullptr;
    }
    return reinterpret_cast<QChar*>(cursor.at);
}

// Appends the fold of `text` to `out`.
void appendFolded(QStringView text, QString& out, const FoldTable& table)
{
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size());
    if (QChar* const end = foldInto(text, out.data() + start, table)) {
        out.resize(end - out.constData());
    } else {
        out.resize(start);
        appendFoldedSlowly(text, out, table);
    }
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
    // Most texts fold to as many units as they have, or fewer; with room
    // for the longest to fold to three times its length, the text grows only
    // where others fold longer (Hangul, ß), and gives back what it did not use.
    qsizetype size = 0, longest = 0;
    for (const WordEntry& e : list) {
        for (const QString* text : {&e.foreign, &e.translation1, &e.translation2, &e.translation3,
                                    &e.translation4, &e.translation5, &e.phrases}) {
            size += text->size() + 1;
            longest = std::max(longest, text->size());
        }
    }
    const auto& table = foldTable();
    m_text.resize(size + 2 * longest);
    QChar* base = m_text.data();
    qsizetype used = 0;
    auto makeRoom = [this, &base, &used](qsizetype room) {
        if (m_text.size() - used < room) {
            m_text.resize(std::max(m_text.size() + m_text.size() / 2, used + room));
            base = m_text.data();
        }
    };
    m_starts.reserve(size_t(list.size()) + 1);
    QString slowly;
    for (const WordEntry& e : list) {
        m_starts.push_back(used);
        for (const QString* text : {&e.foreign, &e.translation1, &e.translation2, &e.translation3,
                                    &e.translation4, &e.translation5, &e.phrases}) {
            makeRoom(3 * text->size() + 1);
            if (QChar* const end = foldInto(*text, base + used, table)) {
                used = end - base;
            } else {
                slowly.clear();
                appendFoldedSlowly(*text, slowly, table);
                makeRoom(slowly.size() + 1);
                std::copy(slowly.cbegin(), slowly.cend(), base + used);
                used += slowly.size();
            }
            base[used++] = QChar(separator);
        }
    }
    m_starts.push_back(used);
    m_text.resize(used);
    m_text.squeeze();
}

void FoldedList::replace(qsizetype index, const WordEntry& entry)
{
    if (index < 0 || size_t(index) + 1 >= m_starts.size())
        return;
    const auto& table = foldTable();
    QString folded;
    for (int field = 0; field < WordEntry::textCount; ++field) {
        appendFolded(entry.text(field), folded, table);
        folded += QChar(separator);
    }
    const qsizetype from = m_starts[size_t(index)];
    const qsizetype was = m_starts[size_t(index) + 1] - from;
    m_text.replace(from, was, folded);
    const qsizetype shift = folded.size() - was;
    for (size_t i = size_t(index) + 1; shift && i < m_starts.size(); ++i)
        m_starts[i] += shift;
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
