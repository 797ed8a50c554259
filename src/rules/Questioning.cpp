#include "Questioning.h"

namespace {

// A word answered wrongly is asked again as soon as possible.
constexpr qint16 wrongAnswerPriority = 5;

} // namespace

bool isRightAnswer(const WordEntry& entry, const QString& typed, AnswerLanguage language)
{
    if (typed.isEmpty())
        return false;
    if (language == AnswerLanguage::Foreign)
        return typed == entry.foreign;
    for (const QString* translation :
         {&entry.translation1, &entry.translation2, &entry.translation3, &entry.translation4,
          &entry.translation5}) {
        if (typed == *translation)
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

void startQuestionRun(AppState& state, AnswerLanguage language, int priority)
{
    copyMainToWork(state);
    state.browsePos = 1;
    state.workPos = 1;
    state.questionLanguage = static_cast<int>(language);
    state.selectedPriority = priority;
    countPriorities(state);
    state.rightCount = 0;
    state.wrongCount = 0;
    state.typedAnswer.clear();
    state.answerShown = false;
}

bool canAsk(const AppState& state)
{
    return state.selectedCount > 0 && state.workPos >= 1 && state.workPos <= state.workCount();
}

int askNext(AppState& state)
{
    state.answerShown = false;
    state.isSaved = false;
    --state.selectedCount;
    if (state.selectedPriority != AppState::allPriorities) {
        while (state.workPos <= state.workCount() &&
               entryAt(state.workList, state.workPos).priority != state.selectedPriority)
            ++state.workPos;
    }
    return state.workPos >= 1 && state.workPos <= state.workCount() ? state.workPos : 0;
}

Judgement judgeAnswer(AppState& state, const QString& typed)
{
    state.typedAnswer = typed;
    state.answerShown = true;
    WordEntry& entry = entryAt(state.workList, state.workPos);
    const bool right =
        isRightAnswer(entry, typed, static_cast<AnswerLanguage>(state.questionLanguage));
    if (right)
        ++state.rightCount;
    else
        ++state.wrongCount;
    entry.priority = priorityAfterAnswer(entry.priority, right);
    state.lastAnswerRight = right;
    return {right, state.workPos++};
}

void correctJudgedEntry(AppState& state, const WordEntry& texts)
{
    if (!state.answerShown)
        return;
    WordEntry& judged = entryAt(state.workList, state.workPos - 1);
    const qint16 priority = judged.priority;
    judged = texts;
    judged.priority = priority;
}

void keepQuestionRun(AppState& state)
{
    state.rightCount = 0;
    state.wrongCount = 0;
    copyWorkToMain(state);
    state.browsePos = 1;
    state.workPos = 1;
    state.isSaved = false;
    state.answerShown = false;
}

void dropQuestionRun(AppState& state)
{
    state.rightCount = 0;
    state.wrongCount = 0;
    state.answerShown = false;
}
