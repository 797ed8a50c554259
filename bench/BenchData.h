#pragma once

#include "model/AppState.h"

#include <QStringList>

#include <random>

#include <malloc.h>

// Gives the memory freed so far back to the system, untimed, so that the
// next round starts as a program that has not yet read a large list does:
// with a heap that must grow (and fault its pages in) again, not one that
// an earlier round left grown.
template <class State> void startWithFreshHeap(State& st)
{
    st.PauseTiming();
    ::malloc_trim(0);
    st.ResumeTiming();
}

// A full list of 32767 entries with texts of realistic length (about 200
// bytes a record on disk), a few accented letters and a two-line phrase.
inline AppState largeVocabulary()
{
    AppState state;
    state.mainList.reserve(maxWords);
    for (int i = 0; i < maxWords; ++i) {
        WordEntry e;
        e.priority = static_cast<qint16>(i % 5 + 1);
        e.foreign = QStringLiteral("palabra%1 espa\u00f1ola").arg(i);
        e.translation1 = QStringLiteral("word number %1").arg(i);
        e.translation2 = QStringLiteral("term");
        e.translation3 = QStringLiteral("expression, phrase");
        e.translation4 = QStringLiteral("saying");
        e.phrases =
            QStringLiteral("una frase con la palabra, y otra m\u00e1s larga para practicar\r\n"
                           "a second line with notes on usage and grammar");
        state.mainList.append(e);
    }
    return state;
}

// A full list of 32767 entries of a learner of Russian: a Spanish foreign
// word, five translations of one to three words and a line of phrases. With
// `cyrillic` the translations are in Cyrillic (two bytes a letter in UTF-8);
// without, the same list letter for letter in Latin, which Windows-1252
// holds: the two differ only in their script.
inline AppState translatedVocabulary(bool cyrillic)
{
    const char16_t first = cyrillic ? u'\u0430' : u'a';
    std::mt19937 random(20261214);
    auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    auto words = [&](int most) {
        QString text;
        for (int n = pick(1, most); n > 0; --n) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            for (int letters = pick(3, 9); letters > 0; --letters)
                text += QChar(char16_t(first + pick(0, 25)));
        }
        return text;
    };
    AppState state;
    state.mainList.reserve(maxWords);
    for (int i = 0; i < maxWords; ++i) {
        WordEntry e;
        e.priority = static_cast<qint16>(i % 5 + 1);
        e.foreign = QStringLiteral("palabra%1 espa\u00f1ola").arg(i);
        for (int t = 1; t <= 5; ++t)
            e.text(t) = words(3);
        e.phrases = QStringLiteral("una frase con la palabra ") + words(4);
        state.mainList.append(e);
    }
    return state;
}

// A full list of 32767 entries shaped as a learner's: every entry its own
// words, made of syllables from a fixed seed, one to three translations,
// phrases on about half of them. A search on it hides and brings back rows
// scattered over the whole list, as a search on a real list does.
inline AppState userShapedVocabulary()
{
    static const QStringList foreignSyllables{
        QStringLiteral("la"),  QStringLiteral("me"),        QStringLiteral("sa"),
        QStringLiteral("to"),  QStringLiteral("ri"),        QStringLiteral("can"),
        QStringLiteral("es"),  QStringLiteral("tar"),       QStringLiteral("po"),
        QStringLiteral("de"),  QStringLiteral("ci\u00f3n"), QStringLiteral("bo"),
        QStringLiteral("ne"),  QStringLiteral("gu"),        QStringLiteral("ma"),
        QStringLiteral("ven"), QStringLiteral("zo"),        QStringLiteral("que"),
        QStringLiteral("fl"),  QStringLiteral("\u00f1a")};
    static const QStringList ownSyllables{
        QStringLiteral("th"), QStringLiteral("er"), QStringLiteral("in"),  QStringLiteral("st"),
        QStringLiteral("ow"), QStringLiteral("ke"), QStringLiteral("al"),  QStringLiteral("ing"),
        QStringLiteral("ro"), QStringLiteral("ur"), QStringLiteral("wa"),  QStringLiteral("ge"),
        QStringLiteral("ly"), QStringLiteral("pe"), QStringLiteral("sh"),  QStringLiteral("ch"),
        QStringLiteral("o"),  QStringLiteral("a"),  QStringLiteral("ble"), QStringLiteral("ti")};
    std::mt19937 random(20261214);
    auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    auto word = [&](const QStringList& syllables) {
        QString text;
        for (int n = pick(2, 4); n > 0; --n)
            text += syllables[pick(0, int(syllables.size()) - 1)];
        return text;
    };
    auto words = [&](const QStringList& syllables, int most) {
        QStringList list;
        for (int n = pick(1, most); n > 0; --n)
            list << word(syllables);
        return list.join(QLatin1Char(' '));
    };
    AppState state;
    state.mainList.reserve(maxWords);
    for (int i = 0; i < maxWords; ++i) {
        WordEntry e;
        e.priority = static_cast<qint16>(pick(1, 5));
        e.foreign = words(foreignSyllables, 2);
        QString* translations[] = {&e.translation1, &e.translation2, &e.translation3};
        for (int t = pick(1, 3) - 1; t >= 0; --t)
            *translations[t] = words(ownSyllables, 2);
        if (pick(0, 1))
            e.phrases =
                words(foreignSyllables, 6) + QStringLiteral("\r\n") + words(ownSyllables, 6);
        state.mainList.append(e);
    }
    return state;
}

// `length` characters of words in four scripts, with accents stacked on
// letters and emoji joined into families; `seed` varies the order, so
// texts of two seeds differ nearly everywhere.
inline QString mixedScripts(qsizetype length, int seed)
{
    const QString pieces[] = {
        QStringLiteral(u"e\u0301\u0323te\u0308 "),
        QStringLiteral(u"👩\u200D👩\u200D👧 "),
        QStringLiteral(u"שָׁלוֹם "),
        QStringLiteral(u"مَرْحَبًا "),
        QStringLiteral(u"👋🏽 🇩🇪 "),
        QStringLiteral(u"a\u0308\u0304b "),
        QStringLiteral(u"עִבְרִית "),
        QStringLiteral(u"كِتَاب "),
    };
    QString text;
    text.reserve(length + 16);
    for (int i = 0; text.size() < length; ++i)
        text += pieces[(i * (seed + 1) + seed) % std::size(pieces)];
    text.truncate(length);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text;
}
