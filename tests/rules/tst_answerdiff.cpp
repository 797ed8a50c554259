/*
 * Checks diffAnswer. It compares the expected answer with the typed one and returns, for each
 * side, runs marked Same, Missing (expected side) or Extra (typed side), plus markedCount. marked
 * writes a side as a string with its non-Same runs in brackets, so cases read like "la mes[s]a".
 * checkShape checks the rules every diff keeps against shownForm of each text. The other tests
 * cover lettersInOtherScripts on a diff's result, excerptAroundMarks shortening long runs for the
 * mistake panel, and the fallback that marks texts too far apart as whole blocks.
 */
#include "rules/AnswerDiff.h"

#include <QTest>

// Lets Judging serve as a QTest data column.
Q_DECLARE_METATYPE(Judging)

namespace {

// One side of a diff as a string, its marked runs in brackets: "la mes[s]a".
QString marked(const QList<DiffRun>& runs)
{
    // Same runs appear as they are; any other run is wrapped in brackets, whichever of Missing or
    // Extra it is.
    QString shown;
    for (const DiffRun& run : runs)
        shown +=
            run.mark == DiffMark::Same ? run.text : QLatin1Char('[') + run.text + QLatin1Char(']');
    return shown;
}

// The side's text with every mark dropped, for checking that the runs together give back the whole
// text.
QString joined(const QList<DiffRun>& runs)
{
    QString text;
    for (const DiffRun& run : runs)
        text += run.text;
    return text;
}

// Each side holds its own text whole, in runs of the marks it may have,
// never two neighbours of one mark.
void checkShape(const AnswerDiff& diff, const QString& expected, const QString& typed)
{
    QCOMPARE(joined(diff.expected), expected);
    QCOMPARE(joined(diff.typed), typed);
    // The expected side may hold Same and Missing runs but never Extra; the typed side Same and
    // Extra but never Missing.
    for (const auto& [runs, other] :
         {std::pair{&diff.expected, DiffMark::Extra}, std::pair{&diff.typed, DiffMark::Missing}}) {
        // Neither side may hold an empty run or two neighbouring runs of one mark, so runs must be
        // merged.
        for (qsizetype i = 0; i < runs->size(); ++i) {
            QVERIFY(!runs->at(i).text.isEmpty());
            QVERIFY(runs->at(i).mark != other);
            if (i > 0)
                QVERIFY(runs->at(i).mark != runs->at(i - 1).mark);
        }
    }
}

// Runs written as "shared[typed]shared": the bracketed text marked as typed.
QList<DiffRun> runsOf(const QString& marked)
{
    QList<DiffRun> runs;
    // The text before each ']' in a piece is an Extra run and the rest is Same: "a[x]b" splits
    // into "a" and "x]b", giving Same "a", Extra "x", Same "b". Empty brackets add no run.
    for (const QString& piece : marked.split(QLatin1Char('['))) {
        const qsizetype close = piece.indexOf(QLatin1Char(']'));
        if (close >= 0 && close > 0)
            runs.append({DiffMark::Extra, piece.first(close)});
        // A piece without ']' is all Same text, as is the text before the first '['.
        const QString rest = close >= 0 ? piece.sliced(close + 1) : piece;
        if (!rest.isEmpty())
            runs.append({DiffMark::Same, rest});
    }
    return runs;
}

} // namespace

class TestAnswerDiff : public QObject {
    Q_OBJECT

private slots:
    void diff_data()
    {
        QTest::addColumn<Judging>("judging");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedMarked");
        QTest::addColumn<QString>("typedMarked");
        QTest::addColumn<int>("markedCount");
        const Judging exact = Judging::Exact;
        const Judging lenient = Judging::Lenient;
        // The strings are read as UTF-8, so the escapes in the literals reach the diff as the
        // characters they encode.
        auto row = [](const char* name, Judging judging, const char* expected, const char* typed,
                      const char* expectedMarked, const char* typedMarked, int count) {
            QTest::newRow(name) << judging << QString::fromUtf8(expected)
                                << QString::fromUtf8(typed) << QString::fromUtf8(expectedMarked)
                                << QString::fromUtf8(typedMarked) << count;
        };
        // markedCount counts marked characters on both sides together, a base letter with its
        // marks counting as one: "a letter for another" marks one on each side, so 2.
        row("the same", exact, "la mesa", "la mesa", "la mesa", "la mesa", 0);
        row("a letter typed twice", exact, "la mesa", "la messa", "la mesa", "la mes[s]a", 1);
        row("a letter left out", exact, "la mesa", "la msa", "la m[e]sa", "la msa", 1);
        row("a letter for another", exact, "la mesa", "la masa", "la m[e]sa", "la m[a]sa", 2);
        // Two letters swapped are marked as a pair on each side.
        row("two letters swapped", exact, "table", "tabel", "tab[le]", "tab[el]", 4);
        row("first letters swapped", exact, "mesa", "emsa", "[me]sa", "[em]sa", 4);
        row("a blank more at the end", exact, "casa", "casa ", "casa", "casa[ ]", 1);
        row("case counts", exact, "Mesa", "mesa", "[M]esa", "[m]esa", 2);
        // All four expected letters are Missing and the typed side holds no runs at all.
        row("an empty answer", exact, "mesa", "", "[mesa]", "", 4);
        row("nothing expected", exact, "", "mesa", "", "[mesa]", 4);
        // A letter shared by chance between two changed stretches is marked with them.
        row("another word", exact, "the desk", "the tabel", "the [desk]", "the [tabel]", 9);
        row("no letter right", exact, "mesa", "table", "[mesa]", "[table]", 9);
        // Only "casa " moves: 5 on each side, so 10.
        row("words in another order", exact, "la casa blanca", "la blanca casa", "la [casa ]blanca",
            "la blanca[ casa]", 10);
        // "v", "," and "." on the expected side and "b" on the typed side: 4.
        row("a long phrase", exact, "Abre la ventana, por favor.", "Abre la bentana por favor",
            "Abre la [v]entana[,] por favor[.]", "Abre la [b]entana por favor", 4);
        // A letter and its combining accents are one character, composed or not.
        row("accent missing, decomposed", exact, "cafe\u0301", "cafe", "caf[\u00e9]", "caf[e]", 2);
        // The typed e with its combining accent equals the expected composed é, so only the "s" is
        // marked, count 1.
        row("accent typed decomposed", exact, "caf\u00e9s", "cafe\u0301", "caf\u00e9[s]",
            "caf\u00e9", 1);
        // No composed form exists here; q and its mark stay two code points but count as one
        // character, so 2.
        row("a mark no letter composes with", exact, "q\u0307a", "qa", "[q\u0307]a", "[q]a", 2);
        // Both marks compose with the letter into one character on the expected side, which
        // differs from the typed one as a whole.
        row("two marks on one letter", exact, "a\u0323\u0302b", "a\u0302b", "[\u1ead]b",
            "[\u00e2]b", 2);
        // Right-to-left texts are compared in the order they are typed.
        row("Arabic, a letter left out", exact, "\u0643\u062a\u0627\u0628", "\u0643\u062a\u0628",
            "\u0643\u062a[\u0627]\u0628", "\u0643\u062a\u0628", 1);
        row("Hebrew, a letter for another", exact, "\u05e9\u05dc\u05d5\u05dd",
            "\u05e9\u05dc\u05d9\u05dd", "\u05e9\u05dc[\u05d5]\u05dd", "\u05e9\u05dc[\u05d9]\u05dd",
            2);
        // The vowel sign is marked with its letter, never on its own.
        row("Arabic vowel sign goes with its letter", exact, "\u0643\u064e\u062a\u064e\u0628",
            "\u0643\u062a\u064e\u0628", "[\u0643\u064e]\u062a\u064e\u0628",
            "[\u0643]\u062a\u064e\u0628", 2);
        // Characters beyond the first plane, and emoji built of several.
        row("emoji", exact, "\U0001f355 pizza", "\U0001f354 pizza", "[\U0001f355] pizza",
            "[\U0001f354] pizza", 2);
        row("emoji with skin tone", exact, "\U0001f44b\U0001f3fd hola", "\U0001f44b hola",
            "[\U0001f44b\U0001f3fd] hola", "[\U0001f44b] hola", 2);
        // The whole joined sequence is one character on each side, so only 2 are counted.
        row("emoji joined into one", exact, "\U0001f468\u200d\U0001f469\u200d\U0001f467",
            "\U0001f468\u200d\U0001f469\u200d\U0001f466",
            "[\U0001f468\u200d\U0001f469\u200d\U0001f467]",
            "[\U0001f468\u200d\U0001f469\u200d\U0001f466]", 2);
        // Each flag is one character, so only the second flag is Extra, count 1.
        row("flags", exact, "\U0001f1ea\U0001f1f8", "\U0001f1ea\U0001f1f8\U0001f1f2\U0001f1fd",
            "\U0001f1ea\U0001f1f8", "\U0001f1ea\U0001f1f8[\U0001f1f2\U0001f1fd]", 1);
        row("Hangul syllable", exact, "\ud55c\uad6d", "\ud55c\uad74", "\ud55c[\uad6d]",
            "\ud55c[\uad74]", 2);
        // In a word typed without its accents only the letters that lack them
        // are marked, not the letters between them.
        row("stroke and accents missing", exact, "\u0141\u00f3d\u017a", "Lodz",
            "[\u0141\u00f3]d[\u017a]", "[Lo]d[z]", 6);
        row("grave and acute missing", exact, "\u00e9l\u00e8ve", "eleve", "[\u00e9]l[\u00e8]ve",
            "[e]l[e]ve", 4);
        row("case and accent in a phrase", exact, "la t\u00e9l\u00e9", "la Tele",
            "la [t\u00e9]l[\u00e9]", "la [Te]l[e]", 6);
        row("accent missing beside a wrong letter", exact, "\u00e9l\u00e8ve", "elxve",
            "[\u00e9]l[\u00e8]ve", "[e]l[x]ve", 4);
        // A letter typed in another script is another letter.
        row("Latin letters in a Cyrillic word", exact, "\u0441\u0435\u0440", "cep",
            "[\u0441\u0435\u0440]", "[cep]", 6);
        // Lenient: what is forgiven is not marked.
        row("lenient, case and accents", lenient, "el caf\u00e9", "EL CAFE solo", "el caf\u00e9",
            "EL CAFE[ solo]", 5);
        // Blanks around the text are dropped and blanks between words merged before comparing, so
        // the shown forms match with nothing marked.
        row("lenient, blanks around and between", lenient, "la mesa", "  la   mesa ", "la mesa",
            "la mesa", 0);
        // Case is forgiven but s against z still counts: 1 on each side.
        row("lenient, a letter still counts", lenient, "la mesa", "La Meza", "la me[s]a",
            "La Me[z]a", 2);
        row("lenient, Greek accents", lenient, "\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1",
            "\u039a\u0391\u039b\u0397\u039c\u0395\u03a1\u0391 \u03c3\u03bf\u03c5",
            "\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1",
            "\u039a\u0391\u039b\u0397\u039c\u0395\u03a1\u0391[ \u03c3\u03bf\u03c5]", 4);
    }

    void diff()
    {
        QFETCH(Judging, judging);
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(QString, expectedMarked);
        QFETCH(QString, typedMarked);
        QFETCH(int, markedCount);
        const AnswerDiff diff = diffAnswer(expected, typed, judging);
        QCOMPARE(marked(diff.expected), expectedMarked);
        QCOMPARE(marked(diff.typed), typedMarked);
        QCOMPARE(diff.markedCount, markedCount);
        // Lenient judging changes the text the runs hold, so each side is checked against
        // shownForm under the same judging, not against the raw input.
        checkShape(diff, shownForm(expected, judging), shownForm(typed, judging));
    }

    // lettersInOtherScripts lists typed letters whose script the expected text does not use: each
    // letter once, in the order typed, at most "most" of them.
    void otherScripts_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("described");
        auto row = [](const char* name, const char* expected, const char* typed, int most,
                      const QStringList& described) {
            QTest::newRow(name) << QString::fromUtf8(expected) << QString::fromUtf8(typed) << most
                                << described;
        };
        // Latin e, x, o, p, c look like the Cyrillic е, х, о, р, с.
        row("Latin e in a Cyrillic word", "\u0441\u0435\u0440", "\u0441e\u0440", 5,
            {QString::fromUtf8("e \u2014 a Latin letter")});
        row("each Latin letter once, in the order typed", "\u0441\u0435\u0440\u0441", "cepc", 5,
            {QString::fromUtf8("c \u2014 a Latin letter"),
             QString::fromUtf8("e \u2014 a Latin letter"),
             QString::fromUtf8("p \u2014 a Latin letter")});
        row("no more than asked for", "\u0441\u0435\u0440\u043e\u0445", "cepox", 2,
            {QString::fromUtf8("c \u2014 a Latin letter"),
             QString::fromUtf8("e \u2014 a Latin letter")});
        // The article comes from the script's name: "a Greek letter", "an Arabic letter".
        row("Greek omicron for Latin o", "book", "b\u03bfok", 5,
            {QString::fromUtf8("\u03bf \u2014 a Greek letter")});
        row("an before a vowel", "\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u0648\u05dd", 5,
            {QString::fromUtf8("\u0648 \u2014 an Arabic letter")});
        row("with its accent", "\u0441\u0435\u0440", "\u0441\u00e9\u0440", 5,
            {QString::fromUtf8("\u00e9 \u2014 a Latin letter")});
        // A wrong letter of the expected script is not reported.
        row("a wrong letter of the right script", "\u0441\u0435\u0440", "\u0441\u0438\u0440", 5,
            {});
        // Latin is used in "(ser)", so a Latin e typed into the Cyrillic word is not reported.
        row("a script the expected text holds too", "\u0441\u0435\u0440 (ser)", "\u0441e\u0440", 5,
            {});
        row("digits and signs have no script", "\u0441\u0435\u0440", "\u0441\u0435\u04402!", 5, {});
        row("nothing expected", "", "cep", 5, {});
        // A script with no name in the list gets a general description.
        row("a letter of a script without a name here", "\u0441\u0435\u0440", "\u0441\ua4d0\u0440",
            5, {QString::fromUtf8("\ua4d0 \u2014 a letter of another script")});
    }

    void otherScripts()
    {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(int, most);
        QFETCH(QStringList, described);
        QStringList said;
        // diffAnswer with its default judging; its result is all lettersInOtherScripts receives.
        for (const OtherScriptLetter& letter :
             lettersInOtherScripts(diffAnswer(expected, typed), most))
            said << letter.described();
        QCOMPARE(said, described);
    }

    // What the mistake panel shows of very long texts: the marks with some
    // shared text around them, "…" where text is left out.
    void excerpt_data()
    {
        // "runs" uses runsOf's notation, so the marks are Extra runs; "shown" is the excerpt
        // written by marked.
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("shown");
        const QString a30(30, u'a'), b30(30, u'b'), a100(100, u'a'), b100(100, u'b');
        const QString cut = QStringLiteral("\u2026");
        QTest::newRow("short texts whole") << "la mes[s]a"
                                           << "la mes[s]a";
        // Thirty shared characters are kept on each side of a mark, with "…" where more were cut:
        // a100[x]b100 gives …a30[x]b30….
        QTest::newRow("around a mark") << a100 + "[x]" + b100 << cut + a30 + "[x]" + b30 + cut;
        // Shared text of 100 between two marks keeps 30 after the first and 30 before the second,
        // with "…" between; at 60 it is kept whole, as the next row shows.
        QTest::newRow("between two marks") << "[x]" + a100 + "[y]"
                                           << "[x]" + a30 + cut + QString(30, u'a') + "[y]";
        QTest::newRow("between two marks, short enough") << "[x]" + QString(60, u'a') + "[y]"
                                                         << "[x]" + QString(60, u'a') + "[y]";
        // A mark longer than 60 is cut after 60 characters; text with no mark keeps its first 60.
        QTest::newRow("a long mark") << "[" + QString(100, u'z') + "]"
                                     << "[" + QString(60, u'z') + "]" + cut;
        QTest::newRow("nothing marked") << a100 << QString(60, u'a') + cut;
        const QString smile = QStringLiteral("\U0001f600");
        // Counting is by character, so 30 emoji stay whole though each is two UTF-16 units.
        QTest::newRow("emoji whole")
            << smile.repeated(100) + "[x]" << cut + smile.repeated(30) + "[x]";
        // One grapheme of a thousand accents is cut too.
        const QString acute = QStringLiteral("\u0301");
        // The e with a thousand accents is one character, yet it is cut too: what is shown before
        // the mark is 240 of its accents.
        QTest::newRow("endless combining marks")
            << "e" + acute.repeated(1000) + "[x]" << cut + acute.repeated(240) + "[x]";
        // Each letter with its vowel sign counts as one character: 30 pairs are kept.
        QTest::newRow("Arabic with vowel signs")
            << QStringLiteral("\u0643\u064e").repeated(50) + "[x]"
            << cut + QStringLiteral("\u0643\u064e").repeated(30) + "[x]";
    }

    void excerpt()
    {
        QFETCH(QString, runs);
        QFETCH(QString, shown);
        QCOMPARE(marked(excerptAroundMarks(runsOf(runs))), shown);
    }

    // However many changes, the excerpt stays short, from the start of the
    // text on.
    void excerptOfManyChanges()
    {
        // Twenty thousand marks; the excerpt must stay under 5000 characters and be a start of the
        // text, followed by "…", which chopped(1) removes for the comparison.
        const QString runs = QStringLiteral("[x]a").repeated(20000);
        const QString shown = marked(excerptAroundMarks(runsOf(runs)));
        QVERIFY(shown.size() < 5000);
        QVERIFY(runs.startsWith(shown.chopped(1)));
        QVERIFY(shown.endsWith(QStringLiteral("\u2026")));
    }

    // A long text with a typo in the middle and another near the end: only
    // the two are marked, however long the text.
    void longTextWithTwoTypos()
    {
        // 28 characters times 1000 is 28000. Index 14000 is a multiple of 28, so an 'L' becomes
        // '#'; index 27990 is 18 into its phrase, the 's' of "sit", which is removed. That gives L
        // and s Missing and # Extra: count 3, expected runs Same, Missing, Same, Missing, Same
        // (5), typed runs Same, Extra, Same (3).
        const QString phrase = QStringLiteral("Lorem ipsum dolor sit amet. ").repeated(1000);
        QString typed = phrase;
        typed[14000] = QLatin1Char('#');
        typed.remove(27990, 1);
        const AnswerDiff diff = diffAnswer(phrase, typed);
        QCOMPARE(diff.markedCount, 3);
        QCOMPARE(diff.expected.size(), 5);
        QCOMPARE(diff.typed.size(), 3);
        checkShape(diff, phrase, typed);
    }

    // Texts too far apart for a shortest edit in good time keep their
    // common start and end, and the rest is marked whole.
    void textsFarApartAreMarkedWhole()
    {
        // One text cycles through a to g, the other through h to r, so the two share no letter
        // between the common start and end.
        QString expected, typed;
        for (int i = 0; i < 3000; ++i) {
            expected += QChar(u'a' + i % 7);
            typed += QChar(u'h' + i % 11);
        }
        const QString start = QStringLiteral("same start "), end = QStringLiteral(" same end");
        const AnswerDiff diff = diffAnswer(start + expected + end, start + typed + end);
        QCOMPARE(diff.expected, (QList<DiffRun>{{DiffMark::Same, start},
                                                {DiffMark::Missing, expected},
                                                {DiffMark::Same, end}}));
        QCOMPARE(diff.typed,
                 (QList<DiffRun>{
                     {DiffMark::Same, start}, {DiffMark::Extra, typed}, {DiffMark::Same, end}}));
        // Every letter between the shared start and end is marked: 3000 on each side.
        QCOMPARE(diff.markedCount, 6000);
    }
};

// The tests run with a QCoreApplication only, no GUI.
QTEST_GUILESS_MAIN(TestAnswerDiff)
#include "tst_answerdiff.moc"
