/*
 * The editing commands work on the open list in AppState and leave announcing to
 * announceListChanged, or to announceEntryChanged when only one entry's text or priority changed.
 * Positions are 1-based: entryAt takes them as they are, and removeAt is given position - 1. Sort
 * and Mix both go through reorderWords, which puts browsePos on 1 and marks the list unsaved.
 * Random numbers and collators come in as arguments, so a fixed UniformRandom gives the same mix
 * every time.
 */
#include "ListEdits.h"

#include "model/LanguageNames.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <memory>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

void copyTexts(WordEntry& to, const WordEntry& from)
{
    // Only the textCount texts are copied and the priority is not, which is why replaceTexts keeps
    // an entry's priority.
    for (int field = 0; field < WordEntry::textCount; ++field)
        to.text(field) = from.text(field);
}

// 1 + the integer part of r times `count`, kept inside 1..count should a
// generator ever give 1.
int drawPosition(const UniformRandom& random, qsizetype count)
{
    // With 4 entries, r = 0.99 gives 3.96, so k = 3 and position 4; r = 0 gives position 1; r = 1
    // would give k = 4, which is clamped to 3.
    const auto k = static_cast<qsizetype>(random() * static_cast<double>(count));
    return static_cast<int>(std::clamp<qsizetype>(k, 0, count - 1)) + 1;
}

} // namespace

void appendEntry(AppState& state, const WordEntry& texts)
{
    WordEntry entry;
    copyTexts(entry, texts);
    // Any priority the texts carry is overwritten here.
    entry.priority = newEntryPriority;
    state.mainList.append(entry);
    // After the append, the word count equals the new entry's 1-based position.
    state.browsePos = state.wordCount();
    announceListChanged(state);
}

void replaceTexts(AppState& state, int position, const WordEntry& texts)
{
    copyTexts(entryAt(state.mainList, position), texts);
    announceListChanged(state);
}

void changeText(AppState& state, int position, int field, const QString& text)
{
    // The reference points into the list, so the assignment below changes the stored entry itself.
    QString& stored = entryAt(state.mainList, position).text(field);
    // An unchanged text leaves isSaved alone and announces nothing.
    if (stored == text)
        return;
    stored = text;
    state.isSaved = false;
    announceEntryChanged(state, position);
}

bool changePriority(AppState& state, int position, int priority)
{
    WordEntry& entry = entryAt(state.mainList, position);
    // Out of range, the function returns false and the entry is left as it was.
    if (priority < lowestPriority || priority > highestPriority)
        return false;
    if (entry.priority != priority) {
        // The value is already within 1..5 here, so narrowing it keeps it unchanged.
        entry.priority = static_cast<qint16>(priority);
        state.isSaved = false;
        announceEntryChanged(state, position);
    }
    return true;
}

void removeEntry(AppState& state)
{
    const int position = state.browsePos;
    entryAt(state.mainList, position); // a position outside the list is a fault of the caller
    state.isSaved = false;
    state.mainList.removeAt(position - 1);
    // With 3 entries, removing 1 leaves browsePos on 1 (the new first), removing 2 puts it on 1,
    // and removing 3 puts it on 2 (the new last).
    if (!hasWords(state))
        state.browsePos = 0;
    else if (position <= state.wordCount())
        state.browsePos = std::max(position - 1, 1);
    else
        state.browsePos = state.wordCount();
    announceListChanged(state);
}

void sortByForeign(QList<WordEntry>& entries, const QCollator& collator)
{
    // Each key is made once; a stable sort of the keys keeps equal words in
    // their order, as an exchange of strictly greater neighbours does.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(entries.size()));
    for (const WordEntry& entry : std::as_const(entries))
        keys.push_back(collator.sortKey(entry.foreign));
    // order holds the original indices; only these are sorted, and the entries are copied once at
    // the end.
    std::vector<qsizetype> order(static_cast<size_t>(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        // A strict less-than on the keys lets stable_sort keep equal words in their list order.
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QList<WordEntry> sorted;
    sorted.reserve(entries.size());
    for (qsizetype index : order)
        sorted.append(entries[index]);
    entries = std::move(sorted);
}

QCollator foreignWordCollator(const QLocale& locale)
{
    // The C locale falls back to the en_US collator instead of being used itself.
    const bool codePointOrder = locale.language() == QLocale::C;
    QCollator collator{codePointOrder ? QLocale(QLocale::English, QLocale::UnitedStates) : locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QCollator collatorFor(const Language& language, const QCollator& otherwise)
{
    if (language.locale.isEmpty())
        return otherwise;
    // A name Qt cannot read ("xx", "und") gives the C locale.
    const QLocale locale = localeOfTag(language.locale);
    // AnyLanguage falls back the same way as C.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return otherwise;
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

UniformRandom clockSeededRandom()
{
    // The generator is shared, so copies of the returned function draw from one sequence; the
    // millisecond clock is cut to 32 bits for the seed.
    auto generator = std::make_shared<QRandomGenerator>(
        static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    return [generator] { return generator->generateDouble(); };
}

void mixEntries(QList<WordEntry>& entries, const UniformRandom& random)
{
    const qsizetype count = entries.size();
    // With a single entry, the loop at 182 could never draw two distinct positions.
    if (count <= 2)
        return;
    // A list of 5 entries gets 5 swaps; a round draws again each time m equals k.
    for (qsizetype round = 0; round < count; ++round) {
        const int k = drawPosition(random, count);
        int m = drawPosition(random, count);
        while (m == k)
            m = drawPosition(random, count);
        entries.swapItemsAt(k - 1, m - 1);
    }
}

namespace {

// Reorders the open list; the display goes back to entry 1 and the list is
// unsaved.
template <typename Reorder> void reorderWords(AppState& state, Reorder reorder)
{
    reorder(state.mainList);
    state.browsePos = 1;
    state.isSaved = false;
    announceListChanged(state);
}

} // namespace

void sortWords(AppState& state, const QCollator& collator)
{
    reorderWords(state, [&collator](QList<WordEntry>& list) { sortByForeign(list, collator); });
}

void mixWords(AppState& state, const UniformRandom& random)
{
    // This returns before reorderWords, so browsePos and the saved state stay as they were.
    if (state.wordCount() <= 2)
        return;
    reorderWords(state, [&random](QList<WordEntry>& list) { mixEntries(list, random); });
}
