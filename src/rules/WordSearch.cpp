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
    for (const QString* text : {&entry.foreign, &entry.translation1, &entry.translation2,
                                &entry.translation3, &entry.translation4, &entry.translation5,
                                &entry.phrases}) {
        if (holds(*text, folded, fold))
            return true;
    }
    return false;
}
