/*
 * A question run works on its own copy of the list, in this order: startQuestionRun, then canAsk
 * and askNext before each question, and judgeAnswer. After judging, run.position has moved past
 * the judged entry, so the entry on display is at position - 1. While answerShown holds,
 * countAsRight, lastMistake and correctJudgedEntry work on that entry. AppState is touched only by
 * startQuestionRun (browsePos), askNext (isSaved) and keepQuestionRun, which copies the run back
 * into the list.
 */
#include "Questioning.h"

namespace {

// A word answered wrongly is asked again as soon as possible.
constexpr qint16 wrongAnswerPriority = 5;

// The texts an answer is held against, in their order.
QList<const QString*> answerSide(const WordEntry& entry, AnswerLanguage language)
{
    // The foreign side has one text; the native side has five, and any one of them can match.
    if (language == AnswerLanguage::Foreign)
        return {&entry.foreign};
    return {&entry.translation1, &entry.translation2, &entry.translation3, &entry.translation4,
            &entry.translation5};
}

} // namespace

// Texts are compared composed (NFC), so that texts Unicode holds equal are
// equal however they were typed or imported: é composed or as e and a
// combining acute, combining marks in either order, a Hangul syllable or
// its jamo. Compatibility forms (the ligature ﬁ and fi, a full-width Ａ and
// A) are other characters and stay unequal, as do case, accents and blanks
// unless judging is lenient.
bool isRightAnswer(const WordEntry& entry, const QString& typed, AnswerLanguage language,
                   Judging judging)
{
    // Both sides go through judgedForm with the same judging; the empty check keeps an empty
    // answer from matching an empty field.
    const QString answer = judgedForm(typed, judging);
    if (answer.isEmpty())
        return false;
    for (const QString* expected : answerSide(entry, language)) {
        if (answer == judgedForm(*expected, judging))
            return true;
    }
    return false;
}

qint16 priorityAfterAnswer(qint16 priority, bool right)
{
    if (!right)
        return wrongAnswerPriority;
    // Example: 3 becomes 2, and 1 stays 1.
    return priority > 1 ? static_cast<qint16>(priority - 1) : priority;
}

QString wordsLeftText(int count)
{
    // Only counts above 1 take the plural, so 0 gives "0 word left".
    return QString::number(count) +
           (count > 1 ? QStringLiteral(" words left") : QStringLiteral(" word left"));
}

QuestionRun startQuestionRun(AppState& state, AnswerLanguage language, int priority,
                             Judging judging)
{
    QuestionRun run;
    // The run's list is a copy; mainList stays as it is until keepQuestionRun.
    run.words = state.mainList;
    run.priority = priority;
    run.language = language;
    run.judging = judging;
    run.position = 1;
    run.wordsLeft = takeCensus(run.words).of(priority);
    state.browsePos = 1;
    return run;
}

bool canAsk(const QuestionRun& run)
{
    return run.wordsLeft > 0 && run.position >= 1 && run.position <= run.count();
}

int askNext(AppState& state, QuestionRun& run)
{
    run.answerShown = false;
    state.isSaved = false;
    // wordsLeft counts the word about to be asked, so it drops before the search below.
    --run.wordsLeft;
    if (run.priority != allPriorities) {
        // Entries already judged lie behind position, so an entry moved to 5 by a wrong answer is
        // not asked again. With priority 5 and priorities [5,3,5], the second ask skips position 2
        // and stops on 3.
        while (run.position <= run.count() &&
               entryAt(run.words, run.position).priority != run.priority)
            ++run.position;
    }
    return run.position >= 1 && run.position <= run.count() ? run.position : 0;
}

Judgement judgeAnswer(QuestionRun& run, const QString& typed)
{
    run.answerShown = true;
    // This is the entry askNext stopped on, so it expects askNext to have returned a nonzero
    // position.
    WordEntry& entry = entryAt(run.words, run.position);
    const bool right = isRightAnswer(entry, typed, run.language, run.judging);
    if (right)
        ++run.rightCount;
    else
        ++run.wrongCount;
    // Kept so that countAsRight can work from the old priority: a 3 answered wrongly becomes 5,
    // and counted as right afterwards it becomes 2.
    run.priorityBeforeAnswer = entry.priority;
    entry.priority = priorityAfterAnswer(entry.priority, right);
    run.lastAnswerRight = right;
    run.lastAnswer = typed;
    // The post-increment returns the judged position and moves the run on to the next entry.
    return {right, run.position++};
}

const WordEntry* judgedEntry(const QuestionRun& run)
{
    // position < 2 means nothing has been judged yet.
    if (!run.answerShown || run.position < 2 || run.position - 1 > run.count())
        return nullptr;
    return &entryAt(run.words, run.position - 1);
}

bool canCountAsRight(const QuestionRun& run)
{
    return judgedEntry(run) && !run.lastAnswerRight;
}

bool countAsRight(QuestionRun& run)
{
    if (!canCountAsRight(run))
        return false;
    WordEntry& judged = entryAt(run.words, run.position - 1);
    judged.priority = priorityAfterAnswer(run.priorityBeforeAnswer, true);
    --run.wrongCount;
    ++run.rightCount;
    run.lastAnswerRight = true;
    return true;
}

Mistake findMistake(const WordEntry& entry, const QString& typed, AnswerLanguage language,
                    Judging judging)
{
    Mistake mistake;
    for (const QString* expected : answerSide(entry, language)) {
        if (expected->isEmpty())
            continue;
        AnswerDiff diff = diffAnswer(*expected, typed, judging);
        // Only a strictly smaller count replaces the nearest, so a tie keeps the earlier text; the
        // first diff is index 0 by default.
        if (!mistake.isEmpty() && diff.markedCount < mistake.diffs[mistake.nearest].markedCount)
            mistake.nearest = static_cast<int>(mistake.diffs.size());
        mistake.diffs.append(std::move(diff));
    }
    // When every expected text is empty, this one diff keeps nearest = 0 pointing at a real diff.
    if (mistake.isEmpty())
        mistake.diffs.append(diffAnswer(QString(), typed, judging));
    return mistake;
}

Mistake lastMistake(const QuestionRun& run)
{
    const WordEntry* judged = judgedEntry(run);
    // A right answer has no mistake to show.
    if (!judged || run.lastAnswerRight)
        return {};
    return findMistake(*judged, run.lastAnswer, run.language, run.judging);
}

void correctJudgedEntry(QuestionRun& run, const WordEntry& texts)
{
    if (!judgedEntry(run))
        return;
    WordEntry& judged = entryAt(run.words, run.position - 1);
    // The whole entry is overwritten, so its judged priority is saved here and put back
    // afterwards.
    const qint16 priority = judged.priority;
    judged = texts;
    judged.priority = priority;
}

void keepQuestionRun(AppState& state, const QuestionRun& run)
{
    // The run's order, priorities and corrections all replace mainList.
    state.mainList = run.words;
    state.browsePos = 1;
    state.isSaved = false;
    announceListChanged(state);
}
