#include "AnswerForms.h"

#include "WordSearch.h"

QString shownForm(QStringView text, Judging judging)
{
    // Qt checks quickly whether a text is composed already and then returns
    // it as it is.
    QString composed = text.toString().normalized(QString::NormalizationForm_C);
    if (judging == Judging::Lenient)
        return composed.simplified();
    return composed;
}

QString judgedForm(QStringView text, Judging judging)
{
    if (judging == Judging::Lenient)
        return foldForSearch(shownForm(text, judging));
    return shownForm(text, judging);
}
