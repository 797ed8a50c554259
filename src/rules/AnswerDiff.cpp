#include "AnswerDiff.h"

#include "WordSearch.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A text cut into graphemes, each with a number that is the same for two
// graphemes exactly when they count as the same character.
struct Graphemes {
    QString text;                  // the shown form
    std::vector<qsizetype> starts; // where each grapheme starts, then the end
    std::vector<int> ids;

    int count() const { return static_cast<int>(ids.size()); }
    QString slice(int from, int to) const
    {
        return text.mid(starts[from], starts[to] - starts[from]);
    }
    // The first character of grapheme `i`.
    char32_t base(int i) const
    {
        const QChar first = text.at(starts[i]);
        if (first.isHighSurrogate() && starts[i] + 1 < starts[i + 1])
            return QChar::surrogateToUcs4(first, text.at(starts[i] + 1));
        return first.unicode();
    }
};

Graphemes cut(QStringView text, Judging judging, QHash<QString, int>& ids)
{
    Graphemes g;
    g.text = shownForm(text, judging);
    g.starts.push_back(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, g.text);
    qsizetype start = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        const QStringView grapheme = QStringView(g.text).mid(start, next - start);
        const QString key =
            judging == Judging::Lenient ? foldForSearch(grapheme) : grapheme.toString();
        auto id = ids.constFind(key);
        if (id == ids.constEnd())
            id = ids.insert(key, static_cast<int>(ids.size()));
        g.ids.push_back(*id);
        g.starts.push_back(next);
        start = next;
    }
    return g;
}

enum class Step : char { Same, Missing, Extra };

// Myers' shortest edit script of a[0..n) into b[0..m), or nothing when it
// takes more than `budget` steps. Keeps each round's furthest reaches to
// walk back from the end: (budget + 1)² numbers at most.
std::optional<std::vector<Step>> shortestEdit(const int* a, int n, const int* b, int m, int budget)
{
    // Texts whose lengths differ by more than the budget take more steps
    // than that: no need to fill rounds to find out.
    if (std::abs(n - m) > budget)
        return std::nullopt;
    const int limit = std::min(n + m, budget);
    const int offset = limit + 1;
    std::vector<int> reach(2 * static_cast<size_t>(limit) + 3, 0); // by diagonal k = x - y
    std::vector<std::vector<int>> rounds;                          // round d: k = -d..d
    for (int d = 0; d <= limit; ++d) {
        std::vector<int> round(2 * static_cast<size_t>(d) + 1, 0);
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && reach[offset + k - 1] < reach[offset + k + 1])
                        ? reach[offset + k + 1]      // down from k + 1: one put in
                        : reach[offset + k - 1] + 1; // right from k - 1: one taken out
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            reach[offset + k] = x;
            round[k + d] = x;
            if (x < n || y < m)
                continue;
            rounds.push_back(std::move(round));
            // Walk back from the end, round by round.
            std::vector<Step> steps;
            for (int r = d; r > 0; --r) {
                const std::vector<int>& before = rounds[r - 1];
                const auto at = [&before, r](int diagonal) { return before[diagonal + r - 1]; };
                const int kk = x - y;
                const int from = kk == -r || (kk != r && at(kk - 1) < at(kk + 1)) ? kk + 1 : kk - 1;
                const int fromX = at(from);
                const int fromY = fromX - from;
                while (x > fromX && y > fromY) {
                    steps.push_back(Step::Same);
                    --x;
                    --y;
                }
                steps.push_back(x == fromX ? Step::Extra : Step::Missing);
                x = fromX;
                y = fromY;
            }
            steps.insert(steps.end(), x, Step::Same);
            std::reverse(steps.begin(), steps.end());
            return steps;
        }
        rounds.push_back(std::move(round));
    }
    return std::nullopt;
}

// A stretch of changes (graphemes taken out of the expected text and put
// in from the typed one) and the stretch both texts then share.
struct Block {
    int missing = 0;
    int extra = 0;
    int same = 0;
    // Every change is one letter typed for another that differs from it
    // only in case or accents ("o" for "ó"): the word is right but for those.
    bool accentsOnly = false;
};

std::vector<Block> blocksOf(const std::vector<Step>& steps)
{
    std::vector<Block> blocks(1);
    for (Step step : steps) {
        if (step == Step::Same) {
            ++blocks.back().same;
            continue;
        }
        if (blocks.back().same > 0)
            blocks.emplace_back();
        ++(step == Step::Missing ? blocks.back().missing : blocks.back().extra);
    }
    return blocks;
}

// How well a change would begin or end between graphemes `before` and
// `after` (-1 for the edge of the text): best at a blank or the edge, then
// next to punctuation, worst inside a word.
int boundaryScore(const Graphemes& side, int before, int after)
{
    if (before < 0 || after >= side.count())
        return 2;
    const char32_t left = side.base(before);
    const char32_t right = side.base(after);
    if (QChar::isSpace(left) || QChar::isSpace(right))
        return 2;
    return !QChar::isLetterOrNumber(left) || !QChar::isLetterOrNumber(right) ? 1 : 0;
}

// A stretch only put in, or only taken out, between two shared stretches
// can often stand in several places: "la blanca casa" for "la casa blanca"
// puts in " casa" after "blanca" or "a cas" after "blanc". Each such
// stretch is moved, within the shared text around it, to where it begins
// and ends at word boundaries if it can, so that whole words are marked;
// else as late as it can, so that of a letter typed twice the second is.
void alignToWords(std::vector<Block>& blocks, const Graphemes& a, const Graphemes& b)
{
    int i = 0;
    int j = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        Block& block = blocks[k];
        const bool onlyMissing = block.missing > 0 && block.extra == 0;
        const bool onlyExtra = block.extra > 0 && block.missing == 0;
        if (k > 0 && (onlyMissing || onlyExtra)) {
            const Graphemes& side = onlyMissing ? a : b;
            const int start = onlyMissing ? i : j;
            const int length = onlyMissing ? block.missing : block.extra;
            int& sharedBefore = blocks[k - 1].same;
            // How far the stretch may move back, and on.
            int back = 0;
            while (back < sharedBefore &&
                   side.ids[start - 1 - back] == side.ids[start + length - 1 - back])
                ++back;
            int on = 0;
            while (on < block.same && side.ids[start + on] == side.ids[start + length + on])
                ++on;
            int best = 0;
            int bestScore = -1;
            for (int shift = -back; shift <= on; ++shift) {
                const int from = start + shift;
                const int score = boundaryScore(side, from - 1, from) +
                                  boundaryScore(side, from + length - 1, from + length);
                if (score >= bestScore) { // the later place on a tie: "mes[s]a"
                    best = shift;
                    bestScore = score;
                }
            }
            sharedBefore += best;
            block.same -= best;
            i += best;
            j += best;
        }
        i += block.missing + block.same;
        j += block.extra + block.same;
    }
    // A shared stretch moved away whole leaves two changes side by side: one.
    for (size_t k = 0; k + 1 < blocks.size();) {
        if (blocks[k].same > 0) {
            ++k;
            continue;
        }
        blocks[k].missing += blocks[k + 1].missing;
        blocks[k].extra += blocks[k + 1].extra;
        blocks[k].same = blocks[k + 1].same;
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
}

// Marks the blocks whose changes are letters typed without their accents
// or in the other case, one for one, as in "Lodz" for "Łódź".
void findAccentSlips(std::vector<Block>& blocks, const Graphemes& a, const Graphemes& b)
{
    int i = 0;
    int j = 0;
    for (Block& block : blocks) {
        if (block.missing > 0 && block.missing == block.extra) {
            block.accentsOnly = true;
            for (int k = 0; k < block.missing && block.accentsOnly; ++k)
                block.accentsOnly = foldForSearch(a.slice(i + k, i + k + 1)) ==
                                    foldForSearch(b.slice(j + k, j + k + 1));
        }
        i += block.missing + block.same;
        j += block.extra + block.same;
    }
}

// A short stretch shared between two longer stretches of changes is
// chance, not a part of the word the reader got right: "mesa" and "table"
// share an e, and an e left unmarked in the middle reads as if it were
// right. Such a stretch is marked with the changes around it, as long as
// it is no longer than the changes on each side. Beside letters that only
// lack their accents the word is the right one, and what it shares is
// right too: "eleve" for "élève" marks the two e's, not "élè".
void markChanceMatches(std::vector<Block>& blocks)
{
    size_t i = 0;
    while (i + 1 < blocks.size()) {
        Block& here = blocks[i];
        const Block& next = blocks[i + 1];
        const bool chance = here.missing + here.extra > 0 && !here.accentsOnly &&
                            !next.accentsOnly && here.same <= std::max(here.missing, here.extra) &&
                            here.same <= std::max(next.missing, next.extra);
        if (!chance) {
            ++i;
            continue;
        }
        here.missing += here.same + next.missing;
        here.extra += here.same + next.extra;
        here.same = next.same;
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (i > 0)
            --i; // the stretch before now lies beside longer changes
    }
}

void append(QList<DiffRun>& runs, DiffMark mark, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!runs.isEmpty() && runs.back().mark == mark)
        runs.back().text += text;
    else
        runs.append({mark, text});
}

} // namespace

AnswerDiff diffAnswer(QStringView expected, QStringView typed, Judging judging)
{
    QHash<QString, int> ids;
    const Graphemes a = cut(expected, judging, ids);
    const Graphemes b = cut(typed, judging, ids);
    const int n = a.count();
    const int m = b.count();

    // The common start and end cost nothing to find, and leave the search
    // for the shortest edit only the part in between.
    int head = 0;
    while (head < n && head < m && a.ids[head] == b.ids[head])
        ++head;
    int tail = 0;
    while (tail < n - head && tail < m - head && a.ids[n - 1 - tail] == b.ids[m - 1 - tail])
        ++tail;
    std::vector<Step> steps(head, Step::Same);
    const int midA = n - head - tail;
    const int midB = m - head - tail;
    if (const auto middle =
            shortestEdit(a.ids.data() + head, midA, b.ids.data() + head, midB, maxEdits)) {
        steps.insert(steps.end(), middle->begin(), middle->end());
    } else {
        steps.insert(steps.end(), midA, Step::Missing);
        steps.insert(steps.end(), midB, Step::Extra);
    }
    steps.insert(steps.end(), tail, Step::Same);

    std::vector<Block> blocks = blocksOf(steps);
    alignToWords(blocks, a, b);
    if (judging == Judging::Exact) // leniently, such letters are the same already
        findAccentSlips(blocks, a, b);
    markChanceMatches(blocks);

    AnswerDiff diff;
    int i = 0;
    int j = 0;
    for (const Block& block : blocks) {
        append(diff.expected, DiffMark::Missing, a.slice(i, i + block.missing));
        append(diff.typed, DiffMark::Extra, b.slice(j, j + block.extra));
        i += block.missing;
        j += block.extra;
        diff.markedCount += block.missing + block.extra;
        append(diff.expected, DiffMark::Same, a.slice(i, i + block.same));
        append(diff.typed, DiffMark::Same, b.slice(j, j + block.same));
        i += block.same;
        j += block.same;
    }
    return diff;
}

namespace {

// Qt tells a character's script (QChar::Script) and names a locale's script
// (QLocale::Script) in two enumerations; this joins them for the scripts a
// word list is likely written in. A script not listed is named by the
// sentence without a name.
struct ScriptName {
    QChar::Script script;
    QLocale::Script name;
};

constexpr ScriptName scriptNames[] = {
    {QChar::Script_Latin, QLocale::LatinScript},
    {QChar::Script_Greek, QLocale::GreekScript},
    {QChar::Script_Cyrillic, QLocale::CyrillicScript},
    {QChar::Script_Armenian, QLocale::ArmenianScript},
    {QChar::Script_Hebrew, QLocale::HebrewScript},
    {QChar::Script_Arabic, QLocale::ArabicScript},
    {QChar::Script_Syriac, QLocale::SyriacScript},
    {QChar::Script_Thaana, QLocale::ThaanaScript},
    {QChar::Script_Devanagari, QLocale::DevanagariScript},
    {QChar::Script_Bengali, QLocale::BanglaScript},
    {QChar::Script_Gurmukhi, QLocale::GurmukhiScript},
    {QChar::Script_Gujarati, QLocale::GujaratiScript},
    {QChar::Script_Oriya, QLocale::OdiaScript},
    {QChar::Script_Tamil, QLocale::TamilScript},
    {QChar::Script_Telugu, QLocale::TeluguScript},
    {QChar::Script_Kannada, QLocale::KannadaScript},
    {QChar::Script_Malayalam, QLocale::MalayalamScript},
    {QChar::Script_Sinhala, QLocale::SinhalaScript},
    {QChar::Script_Thai, QLocale::ThaiScript},
    {QChar::Script_Lao, QLocale::LaoScript},
    {QChar::Script_Tibetan, QLocale::TibetanScript},
    {QChar::Script_Myanmar, QLocale::MyanmarScript},
    {QChar::Script_Georgian, QLocale::GeorgianScript},
    {QChar::Script_Hangul, QLocale::HangulScript},
    {QChar::Script_Ethiopic, QLocale::EthiopicScript},
    {QChar::Script_Cherokee, QLocale::CherokeeScript},
    {QChar::Script_CanadianAboriginal, QLocale::CanadianAboriginalScript},
    {QChar::Script_Ogham, QLocale::OghamScript},
    {QChar::Script_Runic, QLocale::RunicScript},
    {QChar::Script_Khmer, QLocale::KhmerScript},
    {QChar::Script_Mongolian, QLocale::MongolianScript},
    {QChar::Script_Hiragana, QLocale::HiraganaScript},
    {QChar::Script_Katakana, QLocale::KatakanaScript},
    {QChar::Script_Bopomofo, QLocale::BopomofoScript},
    {QChar::Script_Han, QLocale::HanScript},
    {QChar::Script_Yi, QLocale::YiScript},
    {QChar::Script_Coptic, QLocale::CopticScript},
    {QChar::Script_Glagolitic, QLocale::GlagoliticScript},
    {QChar::Script_Tifinagh, QLocale::TifinaghScript},
    {QChar::Script_Vai, QLocale::VaiScript},
};

QString nameOf(QChar::Script script)
{
    for (const ScriptName& known : scriptNames) {
        if (known.script == script)
            return QLocale::scriptToString(known.name);
    }
    return {};
}

// The script of a letter, or nothing for any other character and for the
// letters all scripts share.
std::optional<QChar::Script> letterScript(char32_t c)
{
    if (!QChar::isLetter(c))
        return std::nullopt;
    const QChar::Script script = QChar::script(c);
    if (script == QChar::Script_Common || script == QChar::Script_Inherited ||
        script == QChar::Script_Unknown)
        return std::nullopt;
    return script;
}

char32_t firstCodePoint(QStringView text)
{
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text.isEmpty() ? 0 : text[0].unicode();
}

} // namespace

QString OtherScriptLetter::described() const
{
    if (script.isEmpty())
        return QStringLiteral("%1 \u2014 a letter of another script").arg(letter);
    const bool vowel = QStringLiteral("AEIOU").contains(script.front());
    return QStringLiteral("%1 \u2014 %2 %3 letter")
        .arg(letter, vowel ? QStringLiteral("an") : QStringLiteral("a"), script);
}

QList<OtherScriptLetter> lettersInOtherScripts(const AnswerDiff& diff, int most)
{
    QSet<QChar::Script> expectedScripts;
    for (const DiffRun& run : diff.expected) {
        for (char32_t c : run.text.toUcs4()) {
            if (const auto script = letterScript(c))
                expectedScripts.insert(*script);
        }
    }
    QList<OtherScriptLetter> found;
    if (expectedScripts.isEmpty() || most <= 0)
        return found; // nothing to hold a script against
    QSet<QString> seen;
    for (const DiffRun& run : diff.typed) {
        if (run.mark != DiffMark::Extra)
            continue;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, run.text);
        qsizetype start = 0;
        for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
            const QStringView grapheme = QStringView(run.text).mid(start, next - start);
            start = next;
            const auto script = letterScript(firstCodePoint(grapheme));
            if (!script || expectedScripts.contains(*script) || seen.contains(grapheme.toString()))
                continue;
            seen.insert(grapheme.toString());
            found.append({grapheme.toString(), nameOf(*script)});
            if (found.size() == most)
                return found;
        }
    }
    return found;
}

namespace {

// How much of each stretch the excerpt keeps, in graphemes, and at most in
// UTF-16 units, which bounds a grapheme of endless combining marks too.
constexpr int sharedContext = 30;
constexpr int markedShown = 60;
constexpr qsizetype unitsPerGrapheme = 8;
// After this many units the excerpt ends with the marks it has.
constexpr qsizetype excerptUnits = 1500;

const QString leftOut = QStringLiteral("\u2026");

// Where the first `count` graphemes of `text` end.
qsizetype afterGraphemes(QStringView text, int count)
{
    const QStringView head = text.first(std::min(text.size(), count * unitsPerGrapheme));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        at = next;
    }
    if (at < text.size() && at > 0 && text[at - 1].isHighSurrogate())
        --at; // the edge of `head` split a pair
    return at;
}

// Where the last `count` graphemes of `text` start.
qsizetype beforeGraphemes(QStringView text, int count)
{
    const qsizetype from = text.size() - std::min(text.size(), count * unitsPerGrapheme);
    const QStringView tail = text.sliced(from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, tail);
    finder.toEnd();
    qsizetype at = tail.size();
    for (int i = 0; i < count; ++i) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            break;
        at = previous;
    }
    at += from;
    if (at > 0 && at < text.size() && text[at].isLowSurrogate())
        ++at;
    return at;
}

} // namespace

QList<DiffRun> excerptAroundMarks(const QList<DiffRun>& runs)
{
    QList<DiffRun> shown;
    qsizetype units = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (units > excerptUnits) {
            append(shown, DiffMark::Same, leftOut);
            break;
        }
        const DiffRun& run = runs[i];
        if (run.mark != DiffMark::Same) {
            const qsizetype keep = afterGraphemes(run.text, markedShown);
            append(shown, run.mark, run.text.first(keep));
            if (keep < run.text.size())
                append(shown, DiffMark::Same, leftOut);
            units += keep;
            continue;
        }
        // The shared text right before and after a change is kept; a side
        // with nothing marked keeps its start.
        const bool changeBefore = i > 0;
        const bool changeAfter = i + 1 < runs.size();
        const qsizetype keepHead =
            changeBefore || !changeAfter
                ? afterGraphemes(run.text, changeBefore ? sharedContext : 2 * sharedContext)
                : 0;
        const qsizetype keepTail =
            changeAfter ? beforeGraphemes(run.text, sharedContext) : run.text.size();
        const bool whole = changeAfter ? keepHead >= keepTail : keepHead == run.text.size();
        if (whole) {
            append(shown, DiffMark::Same, run.text);
            units += run.text.size();
        } else if (changeAfter) {
            append(shown, DiffMark::Same,
                   run.text.first(keepHead) + leftOut + run.text.sliced(keepTail));
            units += keepHead + run.text.size() - keepTail;
        } else {
            append(shown, DiffMark::Same, run.text.first(keepHead) + leftOut);
            units += keepHead;
        }
    }
    return shown;
}

QString leadingExcerpt(const QString& text, int graphemes)
{
    const qsizetype keep = afterGraphemes(text, graphemes);
    return keep == text.size() ? text : text.first(keep) + leftOut;
}
