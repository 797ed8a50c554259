#include "Questioning.h"

namespace {

// A word answered wrongly is asked again as soon as possible.
constexpr qint16 wrongAnswerPriority = 5;

// The form in which two texts are compared: canonically composed (NFC), so
// that texts Unicode holds equal are equal however they were typed or
// imported: é composed or as e and a combining acute, combining marks in
// either order, a Hangul syllable or its jamo. Compatibility forms (the
// ligature ﬁ and fi, a full-width Ａ and A) are other characters and stay
// unequal, as do case, accents and blanks. Qt checks quickly whether a
// text is composed already and then returns it as it is.
QString comparedForm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

bool isRightAnswer(const WordEntry& entry, const QString& typed, AnswerLanguage language)
{
    if (typed.isEmpty())
        return false;
    const QString answer = comparedForm(typed);
    if (language == AnswerLanguage::Foreign)
        return answer == comparedForm(entry.foreign);
    for (const QString* translation :
         {&entry.translation1, &entry.translation2, &entry.translation3, &entry.translation4,
          &entry.translation5}) {
        if (answer == comparedForm(*translation))
            return true;
    }
    return false;
}

qint16 priorityAfterAnswer(qint16 priority, bool right)
{
    if (!right)
        return wrongAnswerPriority;
    return priority > 1 ? static_cast<qint16>(priority - 1) : priority;
}

QString wordsLeftText(int count)
{
    return QString::number(count) +
           (count > 1 ? QStringLiteral(" words left") : QStringLiteral(" word left"));
}

QuestionRun startQuestionRun(AppState& state, AnswerLanguage language, int priority)
{
    QuestionRun run;
    run.words = state.mainList;
    run.priority = priority;
    run.language = language;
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
    --run.wordsLeft;
    if (run.priority != allPriorities) {
        while (run.position <= run.count() &&
               entryAt(run.words, run.position).priority != run.priority)
            ++run.position;
    }
    return run.position >= 1 && run.position <= run.count() ? run.position : 0;
}

Judgement judgeAnswer(QuestionRun& run, const QString& typed)
{
    run.answerShown = true;
    WordEntry& entry = entryAt(run.words, run.position);
    const bool right = isRightAnswer(entry, typed, run.language);
    if (right)
        ++run.rightCount;
    else
        ++run.wrongCount;
    entry.priority = priorityAfterAnswer(entry.priority, right);
    run.lastAnswerRight = right;
    return {right, run.position++};
}

const WordEntry* judgedEntry(const QuestionRun& run)
{
    if (!run.answerShown || run.position < 2 || run.position - 1 > run.count())
        return nullptr;
    return &entryAt(run.words, run.position - 1);
}

void correctJudgedEntry(QuestionRun& run, const WordEntry& texts)
{
    if (!judgedEntry(run))
        return;
    WordEntry& judged = entryAt(run.words, run.position - 1);
    const qint16 priority = judged.priority;
    judged = texts;
    judged.priority = priority;
}

void keepQuestionRun(AppState& state, const QuestionRun& run)
{
    state.mainList = run.words;
    state.browsePos = 1;
    state.isSaved = false;
    announceListChanged(state);
}
