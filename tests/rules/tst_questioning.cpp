/*
 * Tests asking words from a list: how a typed answer is judged against the foreign word or the
 * translations, exactly or leniently, how a priority moves after an answer, and the course of a
 * QuestionRun. startQuestionRun copies the list into run.words; askNext and judgeAnswer then
 * alternate, canAsk tells when nothing is left, and countAsRight, lastMistake and
 * correctJudgedEntry act only on the answer just judged. The AppState's list changes only when
 * keepQuestionRun writes the run back; dropping the run leaves it as it was. Lists come from
 * wordsNamedByPriority, whose words are named after their priority and rank within it, p5-2 being
 * the second word of priority 5.
 */
#include "rules/Questioning.h"
#include "support/WordLists.h"

#include <QTest>

// AnswerLanguage must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(AnswerLanguage)

namespace {

// casa: house, home, -, building, -
WordEntry casa(qint16 priority = 3)
{
    // Only the first, second and fourth translations are set, so native judging must take the
    // fourth on its own and never match the empty third and fifth; the phrases are set so a test
    // can show they are no answer.
    WordEntry e;
    e.priority = priority;
    e.foreign = QStringLiteral("casa");
    e.translation1 = QStringLiteral("house");
    e.translation2 = QStringLiteral("home");
    e.translation4 = QStringLiteral("building");
    e.phrases = QStringLiteral("la casa");
    return e;
}

AppState listOf(const QList<qint16>& priorities)
{
    // isSaved is left as AppState has it; tests that check saving set it themselves.
    AppState state;
    state.mainList = wordsNamedByPriority(priorities);
    return state;
}

} // namespace

class TestQuestioning : public QObject {
    Q_OBJECT

private slots:
    void judging_data()
    {
        QTest::addColumn<AnswerLanguage>("language");
        QTest::addColumn<WordEntry>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        const auto foreign = AnswerLanguage::Foreign;
        const auto native = AnswerLanguage::Native;
        // Judging with no mode given is exact: a foreign answer is right only as stored, with no
        // blank around it and no change of case, and a translation is no foreign answer.
        QTest::newRow("the foreign word") << foreign << casa() << QStringLiteral("casa") << true;
        QTest::newRow("foreign, other case")
            << foreign << casa() << QStringLiteral("Casa") << false;
        QTest::newRow("foreign, leading blank")
            << foreign << casa() << QStringLiteral(" casa") << false;
        QTest::newRow("foreign, trailing blank")
            << foreign << casa() << QStringLiteral("casa ") << false;
        QTest::newRow("foreign, a translation")
            << foreign << casa() << QStringLiteral("house") << false;
        // An empty answer is never right, even where the stored text is empty too.
        QTest::newRow("foreign, empty") << foreign << casa() << QString() << false;
        QTest::newRow("foreign, empty against empty")
            << foreign << WordEntry{} << QString() << false;
        // A native answer is right when it equals any one translation; the foreign word and the
        // phrases do not count, and empty translation fields match neither an empty nor a blank
        // answer.
        QTest::newRow("first translation") << native << casa() << QStringLiteral("house") << true;
        QTest::newRow("second translation") << native << casa() << QStringLiteral("home") << true;
        QTest::newRow("fourth translation alone")
            << native << casa() << QStringLiteral("building") << true;
        QTest::newRow("native, other case") << native << casa() << QStringLiteral("House") << false;
        QTest::newRow("native, the foreign word")
            << native << casa() << QStringLiteral("casa") << false;
        QTest::newRow("native, the phrases")
            << native << casa() << QStringLiteral("la casa") << false;
        QTest::newRow("native, empty against empty fields")
            << native << casa() << QString() << false;
        QTest::newRow("native, blank against empty fields")
            << native << casa() << QStringLiteral(" ") << false;
    }

    // Texts Unicode holds canonically equal are the same answer; case,
    // accents and compatibility forms still count.
    void judgingInEveryScript_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        auto row = [](const char* name, const char* expected, const char* typed, bool right) {
            QTest::newRow(name) << QString::fromUtf8(expected) << QString::fromUtf8(typed) << right;
        };
        // Marks of different combining classes may stand in either order, while two marks above
        // share a class and their order counts; Hangul syllables match their jamo and the Greek
        // oxia matches the tonos, but ligatures and full-width forms are only compatibility
        // equivalents and stay different.
        row("composed typed, decomposed stored", "cafe\u0301", "caf\u00e9", true);
        row("decomposed typed, composed stored", "caf\u00e9", "cafe\u0301", true);
        row("Vietnamese, marks composed in stages", "Vi\u1ec7t", "Vie\u0323\u0302t", true);
        row("Vietnamese, partly composed", "Vi\u1ec7t", "Vi\u1eb9\u0302t", true);
        row("marks below and above in either order", "a\u0316\u0301", "a\u0301\u0316", true);
        row("two marks above in another order", "a\u0301\u0308", "a\u0308\u0301", false);
        row("Hangul syllable and jamo", "\ud55c\uad6d", "\u1112\u1161\u11ab\u1100\u116e\u11a8",
            true);
        row("Hangul, other syllable", "\ud55c", "\u1112\u1161", false);
        row("Devanagari nukta letter and nukta", "\u0958", "\u0915\u093c", true);
        row("Greek tonos and oxia", "\u03ac", "\u1f71", true);
        row("Greek, accent missing", "\u03ac", "\u03b1", false);
        row("Russian yo composed and decomposed", "\u0451\u0436", "\u0435\u0308\u0436", true);
        row("Russian yo is not ye", "\u0451\u0436", "\u0435\u0436", false);
        row("accent missing", "caf\u00e9", "cafe", false);
        row("case counts, decomposed", "cafe\u0301", "CAF\u00c9", false);
        row("case counts, Greek", "\u03c3\u03bf\u03c6\u03af\u03b1",
            "\u03a3\u03bf\u03c6\u03af\u03b1", false);
        row("final sigma is not sigma", "\u03bb\u03cc\u03b3\u03bf\u03c2",
            "\u03bb\u03cc\u03b3\u03bf\u03c3", false);
        row("ligature fi is not fi", "\ufb01sh", "fish", false);
        row("full-width letters are other letters", "\uff21\uff22", "AB", false);
        row("emoji", "\U0001f355", "\U0001f355", true);
        row("trailing blank counts, decomposed", "cafe\u0301", "caf\u00e9 ", false);
    }

    void judgingInEveryScript()
    {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        WordEntry entry;
        // The text is stored as the foreign word and as the third translation, so both languages
        // are judged against it and must agree.
        entry.foreign = expected;
        entry.translation3 = expected;
        QCOMPARE(isRightAnswer(entry, typed, AnswerLanguage::Foreign), right);
        QCOMPARE(isRightAnswer(entry, typed, AnswerLanguage::Native), right);
    }

    void judging()
    {
        QFETCH(AnswerLanguage, language);
        QFETCH(WordEntry, entry);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QCOMPARE(isRightAnswer(entry, typed, language), right);
    }

    // Lenient judging forgives case, accents and blanks, and nothing else;
    // exact judging forgives none of them.
    void judgingLeniently_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("lenientRight");
        auto row = [](const char* name, const char* expected, const char* typed, bool right) {
            QTest::newRow(name) << QString::fromUtf8(expected) << QString::fromUtf8(typed) << right;
        };
        // Lenient judging folds case, drops accents, trims blanks, tabs and line breaks around the
        // answer and takes a run of inner blanks as one; a missing inner blank, a letter more or
        // another letter still fails.
        row("case", "mesa", "Mesa", true);
        row("all capitals, accented", "caf\u00e9", "CAF\u00c9", true);
        row("accent left out", "caf\u00e9", "cafe", true);
        row("accent added", "cafe", "caf\u00e9", true);
        row("blanks around", "la mesa", "  la mesa ", true);
        row("tab and line break around", "la mesa", "\tla mesa\n", true);
        row("a run of blanks inside", "la mesa", "la   mesa", true);
        row("blanks stored around the word", " la mesa ", "la mesa", true);
        // Folding goes beyond case and accents: sharp s is taken as ss, letters with a stroke as
        // their plain letters, and Arabic short vowels are dropped like accents.
        row("sharp s as ss", "Stra\u00dfe", "strasse", true);
        row("letters with a stroke", "\u0141\u00f3d\u017a", "lodz", true);
        row("Greek accent", "\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1",
            "\u039a\u0391\u039b\u0397\u039c\u0395\u03a1\u0391", true);
        row("Arabic short vowels", "\u0643\u064e\u062a\u064e\u0628\u064e", "\u0643\u062a\u0628",
            true);
        row("a blank inside left out", "la mesa", "lamesa", false);
        row("a letter more", "mesa", "mesas", false);
        row("another letter", "mesa", "meza", false);
        // Nothing maps one script onto another or full-width forms onto plain letters, and
        // Devanagari vowel signs are kept, so leaving one out fails.
        row("Cyrillic e is no Latin e", "\u0441\u0435\u0442\u044c", "\u0441et\u044c", false);
        row("full-width letters are other letters", "AB", "\uff21\uff22", false);
        row("Devanagari vowel signs count", "\u0915\u093f", "\u0915", false);
        // An answer that folds to nothing is never right, even against an empty stored text.
        row("blanks only are empty", "", "   ", false);
        row("an accent alone is empty", "", "\u0301", false);
    }

    void judgingLeniently()
    {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(bool, lenientRight);
        for (const AnswerLanguage language : {AnswerLanguage::Foreign, AnswerLanguage::Native}) {
            WordEntry entry;
            entry.foreign = expected;
            entry.translation2 = expected;
            // The text is stored as foreign word and second translation, so each language finds
            // it; in every row typed differs from expected, so exact judging is expected to refuse
            // them all.
            QCOMPARE(isRightAnswer(entry, typed, language, Judging::Lenient), lenientRight);
            // Exact judging takes none of these but the one typed as stored.
            QCOMPARE(isRightAnswer(entry, typed, language, Judging::Exact),
                     !typed.isEmpty() && typed == expected);
        }
    }

    // A run judges as it was started.
    void runJudgesAsStarted()
    {
        for (const Judging judging : {Judging::Exact, Judging::Lenient}) {
            AppState state = listOf({5});
            QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 5, judging);
            askNext(state, run);
            // " P5-1" has a leading blank and a capital, which only lenient judging forgives, so
            // judgeAnswer must use the mode the run was started with.
            QCOMPARE(judgeAnswer(run, QStringLiteral(" P5-1")).right, judging == Judging::Lenient);
        }
    }

    void priorityMoves_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("after");
        // A right answer lowers a priority by one but not below 1, and leaves 0 as it is; a wrong
        // one sets 5 whatever it was, 7 included. So 3 right gives 2 and 1 wrong gives 5.
        QTest::newRow("right on 1 stays 1") << 1 << true << 1;
        QTest::newRow("right on 3 gives 2") << 3 << true << 2;
        QTest::newRow("right on 5 gives 4") << 5 << true << 4;
        QTest::newRow("wrong on 2 gives 5") << 2 << false << 5;
        QTest::newRow("wrong on 1 gives 5") << 1 << false << 5;
        QTest::newRow("wrong on 5 stays 5") << 5 << false << 5;
        // Priorities a file written elsewhere may hold.
        QTest::newRow("right on 0 stays 0") << 0 << true << 0;
        QTest::newRow("right on 7 gives 6") << 7 << true << 6;
        QTest::newRow("wrong on 7 gives 5") << 7 << false << 5;
    }

    void priorityMoves()
    {
        QFETCH(int, before);
        QFETCH(bool, right);
        QFETCH(int, after);
        QCOMPARE(priorityAfterAnswer(static_cast<qint16>(before), right), after);
    }

    void wordsLeft()
    {
        // Plural only above one: 0 and 1 both take "word".
        QCOMPARE(wordsLeftText(12), QStringLiteral("12 words left"));
        QCOMPARE(wordsLeftText(2), QStringLiteral("2 words left"));
        QCOMPARE(wordsLeftText(1), QStringLiteral("1 word left"));
        QCOMPARE(wordsLeftText(0), QStringLiteral("0 word left"));
    }

    // Three words of priority 5 among ten: asked in list order, the others
    // skipped, and nothing is left to ask after the third.
    void asksOnlyTheChosenPriorityInOrder()
    {
        AppState state = listOf({3, 5, 1, 1, 5, 2, 4, 3, 5, 2});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 5);
        // wordsLeft counts the matching words at the start and drops by one with each askNext,
        // before the answer.
        QCOMPARE(run.wordsLeft, 3);
        QVERIFY(canAsk(run));
        QStringList asked;
        QList<int> left;
        while (canAsk(run)) {
            const int position = askNext(state, run);
            QVERIFY(position > 0);
            asked << entryAt(run.words, position).foreign;
            left << run.wordsLeft;
            // Typing the stored foreign word in Foreign mode is right, so each asked word moves
            // from 5 to 4 and the others keep theirs.
            judgeAnswer(run, entryAt(run.words, position).foreign);
        }
        QCOMPARE(asked, (QStringList{QStringLiteral("p5-1"), QStringLiteral("p5-2"),
                                     QStringLiteral("p5-3")}));
        QCOMPARE(left, (QList<int>{2, 1, 0}));
        QCOMPARE(run.rightCount, 3);
        QCOMPARE(priorities(run.words), (QList<qint16>{3, 4, 1, 1, 4, 2, 4, 3, 4, 2}));
        // The list itself changes only when the run is kept.
        QCOMPARE(priorities(state.mainList), (QList<qint16>{3, 5, 1, 1, 5, 2, 4, 3, 5, 2}));
    }

    void allPrioritiesWithOneWord()
    {
        AppState state = listOf({7});
        // Under allPriorities a priority of 7 is asked too; askNext returns the 1-based position
        // asked, and after that one ask wordsLeft is already 0.
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Native, allPriorities);
        QCOMPARE(run.wordsLeft, 1);
        QCOMPARE(askNext(state, run), 1);
        QCOMPARE(run.wordsLeft, 0);
        QVERIFY(!canAsk(run));
    }

    // No word has a priority from 1 to 5: nothing can be asked.
    void nothingToAsk()
    {
        AppState state = listOf({0, 7});
        const QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 1);
        QCOMPARE(run.wordsLeft, 0);
        QVERIFY(!canAsk(run));
    }

    void startingShowsTheListFromItsFirstEntry()
    {
        AppState state = listOf({2, 3, 4});
        state.browsePos = 3;
        state.isSaved = true;
        // Starting moves browsePos back to 1 and copies the list but leaves isSaved alone; the run
        // is at position 1 with nothing counted, no answer shown and no judged entry.
        const QuestionRun run = startQuestionRun(state, AnswerLanguage::Native, 3);
        QCOMPARE(state.browsePos, 1);
        QVERIFY(state.isSaved); // nothing changed yet
        QCOMPARE(run.words, state.mainList);
        QCOMPARE(run.language, AnswerLanguage::Native);
        QCOMPARE(run.position, 1);
        QCOMPARE(run.rightCount + run.wrongCount, 0);
        QVERIFY(!run.answerShown);
        QVERIFY(!judgedEntry(run));
    }

    void judgingCountsAndMoves()
    {
        AppState state = listOf({2, 3});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Native, allPriorities);
        QVERIFY(!run.answerShown);
        askNext(state, run);
        QVERIFY(!state.isSaved);
        // The first word, priority 2, is answered wrong: it goes to 5, judgeAnswer reports
        // position 1, the run moves on to 2, and the answer stays shown with judgedEntry pointing
        // into run.words until the next askNext.
        const Judgement first = judgeAnswer(run, QStringLiteral("wrong"));
        QCOMPARE(first.right, false);
        QCOMPARE(first.position, 1);
        QCOMPARE(run.position, 2);
        QVERIFY(run.answerShown);
        QVERIFY(!run.lastAnswerRight);
        QCOMPARE(judgedEntry(run), &run.words[0]);
        askNext(state, run);
        QVERIFY(!run.answerShown);
        QVERIFY(!judgedEntry(run));
        // The second word, priority 3, is answered by its translation in Native mode, so it is
        // right and goes to 2.
        const Judgement second = judgeAnswer(run, QStringLiteral("p3-1 (t)"));
        QCOMPARE(second.right, true);
        QCOMPARE(second.position, 2);
        QVERIFY(run.lastAnswerRight);
        QCOMPARE(run.rightCount, 1);
        QCOMPARE(run.wrongCount, 1);
        QCOMPARE(priorities(run.words), (QList<qint16>{5, 2}));
        QVERIFY(!canAsk(run)); // past the end
    }

    // A wrong answer counted as right moves the priority as a right answer
    // would have from where it stood before the answer.
    void countingAsRight_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("3 gives 2") << 3 << 2;
        QTest::newRow("5 gives 4") << 5 << 4;
        QTest::newRow("1 stays 1") << 1 << 1;
        QTest::newRow("a priority written elsewhere, 7, gives 6") << 7 << 6;
    }

    void countingAsRight()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        // The first word is answered right (2 to 1), so the wrong answer under test is at position
        // 2 and not the first one judged.
        AppState state = listOf({2, qint16(before), 2});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, allPriorities);
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("p2-1"));
        askNext(state, run);
        QVERIFY(!canCountAsRight(run)); // nothing judged on display
        // The wrong answer sets 5; counting it as right then gives what a right answer would have
        // given from before, 3 to 2 or 7 to 6, and moves the one count from wrong to right.
        const Judgement wrong = judgeAnswer(run, QStringLiteral("typo"));
        QCOMPARE(run.words[1].priority, 5);
        QVERIFY(canCountAsRight(run));
        QVERIFY(countAsRight(run));
        QCOMPARE(run.words[1].priority, after);
        QCOMPARE(run.rightCount, 2);
        QCOMPARE(run.wrongCount, 0);
        QVERIFY(run.lastAnswerRight);
        QCOMPARE(judgedEntry(run), &run.words[wrong.position - 1]);
        // Once only.
        QVERIFY(!canCountAsRight(run));
        QVERIFY(!countAsRight(run));
        QCOMPARE(run.rightCount, 2);
        QCOMPARE(run.words[1].priority, after);
        // Exit keeps it like any other answer.
        state.isSaved = true;
        // The third word was never asked and keeps its 2 when the run is kept.
        keepQuestionRun(state, run);
        QCOMPARE(priorities(state.mainList), (QList<qint16>{1, qint16(after), 2}));
        QVERIFY(!state.isSaved);
    }

    // Only the last answer, only a wrong one, and only until the next Ask.
    void countingAsRightOnlyForTheWrongAnswerOnDisplay()
    {
        AppState state = listOf({4, 4, 4});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 4);
        QVERIFY(!countAsRight(run)); // nothing asked
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("p4-1"));
        QVERIFY(!countAsRight(run)); // right already
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("wrong"));
        askNext(state, run);
        QVERIFY(!countAsRight(run)); // the next word is asked
        judgeAnswer(run, QStringLiteral("p4-3"));
        QVERIFY(!countAsRight(run)); // the wrong answer is no longer the last
        // Words 1 and 3 were right, 4 to 3; word 2 stays at the 5 its wrong answer gave, since
        // each countAsRight was refused.
        QCOMPARE(priorities(run.words), (QList<qint16>{3, 5, 3}));
        QCOMPARE(run.rightCount, 2);
        QCOMPARE(run.wrongCount, 1);
    }

    // The mistake is shown against each text the answer was held against;
    // the nearest is the one with the fewest characters marked.
    void mistakeAgainstEachExpectedText()
    {
        const WordEntry entry = casa(); // house, home, -, building, -
        const Mistake native =
            findMistake(entry, QStringLiteral("hom"), AnswerLanguage::Native, Judging::Exact);
        // One diff per non-empty translation, in field order, the empty third and fifth left out;
        // "hom" is nearest to "home", index 1, lacking just one letter.
        QCOMPARE(native.diffs.size(), 3);
        QStringList expected;
        for (const AnswerDiff& diff : native.diffs) {
            QString text;
            for (const DiffRun& run : diff.expected)
                text += run.text;
            expected << text;
        }
        QCOMPARE(expected, (QStringList{"house", "home", "building"}));
        QCOMPARE(native.nearest, 1);
        const Mistake foreign =
            findMistake(entry, QStringLiteral("cosa"), AnswerLanguage::Foreign, Judging::Exact);
        // In Foreign mode only the foreign word is held against the answer, so there is one diff
        // and it is the nearest.
        QCOMPARE(foreign.diffs.size(), 1);
        QCOMPARE(foreign.nearest, 0);
        // Nothing to hold it against: the empty text.
        const Mistake none =
            findMistake(WordEntry{}, QStringLiteral("x"), AnswerLanguage::Native, Judging::Exact);
        QCOMPARE(none.diffs.size(), 1);
        QVERIFY(none.diffs[0].expected.isEmpty());
    }

    void lastMistakeOnlyForAWrongAnswerOnDisplay()
    {
        AppState state = listOf({5, 5});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 5);
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("p5-1"));
        QVERIFY(lastMistake(run).isEmpty());
        askNext(state, run);
        // The list holds only p5-1 and p5-2, so p5-3 as the answer to p5-2 is wrong, and
        // lastMistake gives what findMistake gives for that entry and answer; after countAsRight
        // it is empty again.
        judgeAnswer(run, QStringLiteral("p5-3"));
        QCOMPARE(lastMistake(run).diffs,
                 findMistake(run.words[1], QStringLiteral("p5-3"), AnswerLanguage::Foreign).diffs);
        QVERIFY(!lastMistake(run).isEmpty());
        countAsRight(run);
        QVERIFY(lastMistake(run).isEmpty());
    }

    void correctionKeepsTheJudgedPriority()
    {
        AppState state = listOf({4, 4});
        QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 4);
        WordEntry texts = casa(1);
        // Before the first answer there is no judged entry to correct.
        correctJudgedEntry(run, texts);
        // With nothing judged the correction changes nothing, so run.words still equals the list.
        QCOMPARE(run.words, state.mainList);

        // p4-1 is answered right, so its priority goes from 4 to 3 before the correction; the
        // corrected texts carry priority 1, but the entry keeps 3 and takes only the texts.
        askNext(state, run);
        judgeAnswer(run, QStringLiteral("p4-1"));
        correctJudgedEntry(run, texts);
        texts.priority = 3; // as judged, not as given
        QCOMPARE(run.words[0], texts);
        QCOMPARE(run.words[1].foreign, QStringLiteral("p4-2"));
        QCOMPARE(state.mainList[0].foreign, QStringLiteral("p4-1")); // not kept yet
    }

    void exitKeepsTheRunCancelDropsIt()
    {
        for (const bool keep : {true, false}) {
            AppState state = listOf({5, 5});
            state.isSaved = true;
            QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 5);
            // The first word is answered right, 5 to 4, and the second with an empty answer, which
            // is wrong and keeps 5; kept, the list reads 4, 5, while dropped it stays 5, 5.
            askNext(state, run);
            judgeAnswer(run, QStringLiteral("p5-1"));
            askNext(state, run);
            judgeAnswer(run, QString());
            state.isSaved = true; // as if saved since the last Ask: Exit marks it unsaved
            state.browsePos = 2;
            // Dropping the run means only not keeping it: no call is made and mainList stays as
            // before the run.
            if (keep)
                keepQuestionRun(state, run);
            QCOMPARE(priorities(state.mainList),
                     keep ? (QList<qint16>{4, 5}) : (QList<qint16>{5, 5}));
            if (keep) {
                QVERIFY(!state.isSaved);
                QCOMPARE(state.browsePos, 1);
            }
        }
    }

    // Exit at once: the list is the unchanged copy, now unsaved.
    void exitWithoutAsking()
    {
        AppState state = listOf({2, 3});
        const QList<WordEntry> before = state.mainList;
        const QuestionRun run = startQuestionRun(state, AnswerLanguage::Foreign, 3);
        keepQuestionRun(state, run);
        QCOMPARE(state.mainList, before);
        QVERIFY(!state.isSaved);
    }
};

// The test runs without a GUI application; the moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestQuestioning)
#include "tst_questioning.moc"
