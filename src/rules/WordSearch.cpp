#include "WordSearch.h"

#include <array>
#include <memory>

namespace {

// Each character's folded form, made once: a search compares every
// character of every text in the list, so it must be a look-up.
const std::array<char16_t, 0x10000>& foldTable()
{
    static const auto table = [] {
        auto folded = std::make_unique<std::array<char16_t, 0x10000>>();
        for (char32_t u = 0; u < 0x10000; ++u) {
            QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate()) {
                (*folded)[u] = c.unicode();
                continue;
            }
            // The base letter of a composed one: é is e with an acute accent.
            const QString decomposed = c.decomposition();
            if (c.decompositionTag() == QChar::Canonical && !decomposed.isEmpty())
                c = decomposed.front();
            (*folded)[u] = c.toCaseFolded().unicode();
        }
        return folded;
    }();
    return *table;
}

bool holds(const QString& text, QStringView folded, const std::array<char16_t, 0x10000>& fold)
{
    const qsizetype n = text.size(), m = folded.size();
    if (m > n)
        return false;
    const QChar* t = text.constData();
    const QChar* f = folded.data();
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype k = 0;
        while (k < m && fold[t[i + k].unicode()] == f[k].unicode())
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace

QString foldForSearch(QStringView text)
{
    const auto& fold = foldTable();
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = QChar(fold[text[i].unicode()]);
    return folded;
}

bool entryMatches(const WordEntry& entry, QStringView folded)
{
    if (folded.isEmpty())
        return true;
    const auto& fold = foldTable();
    for (const QString* text :
         {&entry.foreign, &entry.translation1, &entry.translation2, &entry.translation3,
          &entry.translation4, &entry.translation5, &entry.phrases}) {
        if (holds(*text, folded, fold))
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
    qsizetype size = 0;
    for (const WordEntry& e : list)
        size += e.foreign.size() + e.translation1.size() + e.translation2.size() +
                e.translation3.size() + e.translation4.size() + e.translation5.size() +
                e.phrases.size() + WordEntry::textCount;
    const auto& fold = foldTable();
    m_text.resize(size);
    m_starts.reserve(size_t(list.size()) + 1);
    QChar* at = m_text.data();
    for (const WordEntry& e : list) {
        m_starts.push_back(at - m_text.constData());
        for (const QString* text : {&e.foreign, &e.translation1, &e.translation2, &e.translation3,
                                    &e.translation4, &e.translation5, &e.phrases}) {
            for (QChar c : *text)
                *at++ = QChar(fold[c.unicode()]);
            *at++ = QChar(separator);
        }
    }
    m_starts.push_back(size);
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
    // of the text is compared there.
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
