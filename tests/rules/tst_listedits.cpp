/*
 * Tests the rules that edit a word list in place: sorting by the foreign word under a collator
 * chosen from the list's language or the user's locale, mixing by drawn exchanges, removing,
 * appending and replacing entries, changing one cell, and choosing words by priority. Small
 * helpers build entries whose translation is the foreign word plus " (t)", wrap them in a saved
 * AppState, give a reference exchange sort to hold sortByForeign against, and replay fixed draws
 * for mixing. Most tests edit an AppState, whose browsePos is 1-based and whose isSaved flag each
 * edit is expected to clear. Two tests attach a ListObserver to see what each edit announces.
 */
#include "model/LanguageNames.h"
#include "rules/ListEdits.h"
#include "rules/PrioritySelection.h"
#include "rules/Questioning.h"
#include "support/Collation.h"
#include "support/WordLists.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The translation is derived from the word, "apple" giving "apple (t)", so two entries built from
// the same word are equal in every field unless a test sets one apart; the default priority 3 is
// what a selection of priority 3 finds.
WordEntry entry(const QString& foreign, qint16 priority = 3)
{
    return wordEntry(priority, foreign, foreign + QStringLiteral(" (t)"));
}

// Each word gets priority 3 and keeps its place, so entries({"b", "a"}) puts "b" at position 1.
QList<WordEntry> entries(const QStringList& words)
{
    QList<WordEntry> list;
    for (const QString& w : words)
        list << entry(w);
    return list;
}

// The exchange sort the order is defined by: a fixed number of passes over
// neighbours, exchanging only where the first is strictly greater.
QList<WordEntry> exchangeSorted(QList<WordEntry> list, const QCollator& collator)
{
    // n passes are at least the n - 1 a bubble sort needs, so the result is fully sorted; an empty
    // or one-entry list makes no exchange, since j + 1 < n fails at once.
    const qsizetype n = list.size();
    for (qsizetype pass = 0; pass < n; ++pass) {
        // Exchanging only on a result above 0 never moves an entry past one the collator calls
        // equal, which makes this the stable order the tests hold sortByForeign to.
        for (qsizetype j = 0; j + 1 < n; ++j) {
            if (collator.compare(list[j].foreign, list[j + 1].foreign) > 0)
                list.swapItemsAt(j, j + 1);
        }
    }
    return list;
}

// Random numbers from a list, for a mix that tests can follow.
UniformRandom fixedDraws(QList<double> draws)
{
    // The draws sit behind a shared pointer so that every copy of the returned callable takes from
    // one queue; once it is empty each call gives 0.0.
    auto pending = std::make_shared<QList<double>>(std::move(draws));
    return [pending] { return pending->isEmpty() ? 0.0 : pending->takeFirst(); };
}

// The list starts saved so that a test can see whether an edit clears isSaved; browsePos is left
// as AppState has it and set by the tests that need it.
AppState stateWith(const QStringList& words)
{
    AppState state;
    state.mainList = entries(words);
    state.isSaved = true;
    return state;
}

} // namespace

class TestListEdits : public QObject {
    Q_OBJECT

private slots:
    // In the accent row the accent counts only where the letters tie: "ete" and its accented form
    // share their letters, so the plain one comes first, while against "etre" the third letters, e
    // before r, settle it whatever the accent.
    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("case does not matter") << QStringList{"apple", "Banana", "apricot"}
                                              << QStringList{"apple", "apricot", "Banana"};
        QTest::newRow("equal but for case keep their order")
            << QStringList{"Casa", "b", "casa", "CASA"} << QStringList{"b", "Casa", "casa", "CASA"};
        QTest::newRow("already in order")
            << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
        QTest::newRow("accents after the plain letter")
            << QStringList{QString::fromUtf8("\u00e9t\u00e9"), "ete", "etre"}
            << QStringList{"ete", QString::fromUtf8("\u00e9t\u00e9"), "etre"};
        QTest::newRow("empty words first")
            << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    }

    void sortOrder()
    {
        QFETCH(QStringList, words);
        QList<WordEntry> list = entries(words);
        sortByForeign(list, englishCollator());
        QTEST(foreignWords(list), "sorted");
        // Beyond the expected words, the whole entries must match the stable exchange sort, so a
        // row also fails if sortByForeign orders entries the collator holds equal in any other
        // way.
        QCOMPARE(list, exchangeSorted(entries(words), englishCollator()));
    }

    // Sort as a user in each locale has it, the C and POSIX locales of
    // containers and many systems among them: case ignored, words that
    // differ only in case kept in their order, and the plain letter before
    // its accented form.
    void sortInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("sorted");
        const QString umlaut = QString::fromUtf8("\u00c4pfel");
        const QStringList usual{"apfel", umlaut, "Birne", "birne", "Zebra", "zebra"};
        // The same order is expected for all six locales, C and POSIX among them; it is not the
        // code-unit order, which would put the capitals "Birne" and "Zebra" before every
        // lower-case word.
        for (const char* name : {"C", "POSIX", "C.UTF-8", "en_US", "de_DE", "fr_FR"})
            QTest::newRow(name) << QString::fromLatin1(name) << usual;
        // Swedish puts the umlaut after z, and still after the plain a.
        QTest::newRow("sv_SE") << QStringLiteral("sv_SE")
                               << QStringList{"apfel", "Birne", "birne", "Zebra", "zebra", umlaut};
    }

    void sortInEveryLocale()
    {
        QFETCH(QString, locale);
        // The input has "Zebra" before "zebra" and "Birne" before "birne", so the expected order
        // of case variants is the input order, not capitals first.
        QList<WordEntry> list =
            entries({"Zebra", "apfel", "Birne", QString::fromUtf8("\u00c4pfel"), "zebra", "birne"});
        sortByForeign(list, foreignWordCollator(QLocale(locale)));
        QTEST(foreignWords(list), "sorted");
    }

    // Sort collates each script as its language does when the list's
    // foreign language is known, whatever the user's locale (English here).
    // Each row holds words equal under the collation but for case, which
    // keep their order. The orders are ICU's collations (CLDR), which Qt is
    // built with on Debian; a Qt without ICU collates by the C library's
    // locales and fails these rows rather than passing them by chance.
    void sortByTheListsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("Russian: yo with ye, before zhe")
            << "ru" << QStringList{"жук", "яблоко", "ель", "Ёж", "ёлка", "еда", "ёж"}
            << QStringList{"еда", "Ёж", "ёж", "ёлка", "ель", "жук", "яблоко"};
        QTest::newRow("Ukrainian: ghe with upturn after ghe, yi after i")
            << "uk" << QStringList{"їжак", "іній", "ґанок", "гора", "є", "жаба", "дім", "яр"}
            << QStringList{"гора", "ґанок", "дім", "є", "жаба", "іній", "їжак", "яр"};
        QTest::newRow("Greek: accented vowels beside their base")
            << "el" << QStringList{"ώρα", "ίσως", "βάση", "άλφα", "αβ", "σοφία", "ΣΟΦΊΑ", "έλα"}
            << QStringList{"αβ", "άλφα", "βάση", "έλα", "ίσως", "σοφία", "ΣΟΦΊΑ", "ώρα"};
        QTest::newRow("Swedish: a ring, a and o umlaut after z")
            << "sv" << QStringList{"öl", "Zebra", "äpple", "apa", "åka", "zebra"}
            << QStringList{"apa", "Zebra", "zebra", "åka", "äpple", "öl"};
        QTest::newRow("German: the same letters beside a and o")
            << "de" << QStringList{"öl", "Zebra", "äpple", "apa", "åka", "zebra"}
            << QStringList{"åka", "apa", "äpple", "öl", "Zebra", "zebra"};
        QTest::newRow("Chinese: by pinyin, bei before zhong")
            << "zh" << QStringList{"中国", "北京", "上海", "广州"}
            << QStringList{"北京", "广州", "上海", "中国"};
        // Naming the simplified script as well must reach the same collation as plain zh.
        QTest::newRow("Chinese, simplified script named")
            << "zh-Hans" << QStringList{"中国", "北京", "上海", "广州"}
            << QStringList{"北京", "广州", "上海", "中国"};
        // Serbian in Latin letters: c, č, ć and d, dž, đ are letters of their
        // own; the generic order puts š and ž beside s and z.
        const QStringList serbian{"salamander", "školjka", "slon",  "svitac",
                                  "žaba",       "zebra",   "žirafa"};
        const QStringList serbianSorted{"salamander", "slon", "svitac", "školjka",
                                        "zebra",      "žaba", "žirafa"};
        // Each spelling of Serbian in Latin letters, with a POSIX-style @ modifier or a tag joined
        // by - or _, must reach the same collation, so the six rows share one word list and one
        // expected order.
        for (const char* tag :
             {"sr@latin", "sr@ijekavianlatin", "sr_RS@latin", "sr_Latn", "sr-Latn", "sr-Latn-RS"})
            QTest::addRow("Serbian in Latin letters as %s", tag) << tag << serbian << serbianSorted;
        QTest::newRow("Serbian in Latin letters: c, č, d, đ")
            << "sr@latin" << QStringList{"Čačak", "čaj", "Cetinje", "cev", "đak", "Đakovo", "dan"}
            << QStringList{"Cetinje", "cev", "Čačak", "čaj", "dan", "đak", "Đakovo"};
        // sr@ijekavian carries no Latin modifier, so it must read as Serbian in Cyrillic, as
        // listLocalesReadAsTheirSpeakersMeanThem also expects.
        QTest::newRow("Serbian in Cyrillic as sr@ijekavian: dje after de, dzhe before sha")
            << "sr@ijekavian" << QStringList{"шума", "џем", "жаба", "ђак", "дан"}
            << QStringList{"дан", "ђак", "жаба", "џем", "шума"};
        QTest::newRow("Hungarian: cs after c, sz after s")
            << "hu" << QStringList{"szép", "csak", "cukor", "sör", "zsák", "zebra"}
            << QStringList{"cukor", "csak", "sör", "szép", "zebra", "zsák"};
        QTest::newRow("Japanese: kana by sound, hiragana and katakana together")
            << "ja" << QStringList{"さくら", "カメラ", "あめ", "ラジオ", "かめら", "えき"}
            << QStringList{"あめ", "えき", "カメラ", "かめら", "さくら", "ラジオ"};
    }

    void sortByTheListsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, words);
        QList<WordEntry> list = entries(words);
        // The first field of Language is left empty and English stands in as the user's collator,
        // so only the code in the second field can bring the language's order.
        const QCollator collator = collatorFor(Language{QString(), locale}, englishCollator());
        sortByForeign(list, collator);
        QTEST(foreignWords(list), "sorted");
        QCOMPARE(list, exchangeSorted(entries(words), collator));
        // Not the order of the code points, nor always the user's.
        QStringList byCodePoint = words;
        std::sort(byCodePoint.begin(), byCodePoint.end());
        // Without this a row whose expected order matched plain code-unit order would pass even
        // with a collator that ignored the language.
        QVERIFY(foreignWords(list) != byCodePoint);
    }

    // Every form of locale that real lists carry reads as the language, the
    // script and the country its speakers mean.
    void listLocalesReadAsTheirSpeakersMeanThem_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("meant");
        // The tag is also the row's name, so a failure is reported under the tag that was read.
        const auto row = [](const char* tag, const char* meant) {
            QTest::newRow(tag) << QString::fromLatin1(tag) << QString::fromLatin1(meant);
        };
        row("sr", "Serbian, Cyrillic, Serbia");
        row("sr@latin", "Serbian, Latin, Serbia");
        row("sr@ijekavian", "Serbian, Cyrillic, Serbia");
        row("sr@ijekavianlatin", "Serbian, Latin, Serbia");
        row("sr_RS@latin", "Serbian, Latin, Serbia");
        row("sr_Latn", "Serbian, Latin, Serbia");
        row("sr-Latn", "Serbian, Latin, Serbia");
        row("sr-Cyrl-BA", "Serbian, Cyrillic, Bosnia And Herzegovina");
        row("uz@cyrillic", "Uzbek, Cyrillic, Uzbekistan");
        row("en_GB", "English, Latin, United Kingdom");
        // A lower-case territory and a code set after a dot are both expected to be read past,
        // giving the same locale as en_GB.
        row("en_gb", "English, Latin, United Kingdom");
        row("en_GB.UTF-8", "English, Latin, United Kingdom");
        row("pt_BR", "Portuguese, Latin, Brazil");
        // A bare language is expected to take the country QLocale's likely-subtags data gives it,
        // Brazil for pt.
        row("pt", "Portuguese, Latin, Brazil");
        row("ca@valencia", "Catalan, Latin, Spain");
        row("nds", "Low German, Latin, Germany");
        row("tg", "Tajik, Cyrillic, Tajikistan");
        row("pa", "Punjabi, Gurmukhi, India");
        row("nn", "Norwegian Nynorsk, Latin, Norway");
        row("zh_TW", "Chinese, Traditional Han, Taiwan");
        row("xx", "C, Default, Default"); // not a locale: none
    }
    void listLocalesReadAsTheirSpeakersMeanThem()
    {
        QFETCH(QString, tag);
        // Only localeOfTag is under test; the names are Qt's own, so "C, Default, Default" is what
        // the C locale reports for a tag that is no locale.
        const QLocale locale = localeOfTag(tag);
        QTEST(QStringLiteral("%1, %2, %3")
                  .arg(QLocale::languageToString(locale.language()),
                       QLocale::scriptToString(locale.script()),
                       QLocale::territoryToString(locale.territory())),
              "meant");
    }

    // The language's collation, not the user's, where the two differ; the
    // user's where the list's language is not known or not one Qt knows.
    void sortFallsBackToTheUsersCollation_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("sorted");
        // The five words tell the two collations apart: the Swedish order puts the three accented
        // vowels after z, the German one puts them beside a and o.
        const QStringList swedish{"apa", "zebra", "åka", "äpple", "öl"};
        const QStringList german{"åka", "apa", "äpple", "öl", "zebra"};
        QTest::newRow("Swedish list, German user") << "sv" << swedish;
        QTest::newRow("German list, Swedish user") << "de-AT" << german;
        // The four fallback rows expect the Swedish order because the user is Swedish in every row
        // but the first.
        QTest::newRow("language not known") << "" << swedish;
        QTest::newRow("locale Qt does not know") << "xx" << swedish;
        QTest::newRow("locale undetermined") << "und" << swedish;
        QTest::newRow("not a locale") << "123" << swedish;
    }

    void sortFallsBackToTheUsersCollation()
    {
        QFETCH(QString, locale);
        QList<WordEntry> list = entries({"öl", "zebra", "äpple", "apa", "åka"});
        // The user is Swedish, but for the first row, whose user is German.
        const QString user = locale == QLatin1String("sv") ? "de_DE" : "sv_SE";
        // "Name only" names no language, so in the rows without a usable code nothing but the
        // user's collator is left to give the order.
        sortByForeign(list, collatorFor(Language{QStringLiteral("Name only"), locale},
                                        foreignWordCollator(QLocale(user))));
        QTEST(foreignWords(list), "sorted");
    }

    // On lists the tests did not choose: repeated, case-variant, accented
    // and ligature words, the same order as the exchange sort, entry for
    // entry (so equal words keep their order, with all their fields).
    void sortEqualsTheExchangeSort()
    {
        const QStringList pool{"apple",
                               "Apple",
                               "APPLE",
                               QString::fromUtf8("\u00e4pple"),
                               "apricot",
                               QString::fromUtf8("\u0153uvre"),
                               "oeuvre",
                               "OEuvre",
                               QString::fromUtf8("\u00e6ther"),
                               "aether",
                               "Zebra",
                               "zebra",
                               QString::fromUtf8("\u00dfe"),
                               "sse",
                               "",
                               " ",
                               "a b",
                               "ab",
                               "10",
                               "9",
                               QString::fromUtf8("\u00c9t\u00e9"),
                               QString::fromUtf8("\u00e9t\u00e9")};
        // A fixed seed gives the same 200 lists on every run, so a failing round can be run again.
        QRandomGenerator random(20261213);
        const QCollator collator = englishCollator();
        for (int round = 0; round < 200; ++round) {
            QList<WordEntry> list;
            // bounded(0, 40) excludes 40, so lists hold 0 to 39 entries, the empty list among
            // them.
            const int size = random.bounded(0, 40);
            for (int i = 0; i < size; ++i) {
                // Priorities cycle through 1 to 5, so entries built from the same word differ in
                // their priority too, besides the index written into phrases.
                WordEntry e = entry(pool[random.bounded(int(pool.size()))], qint16(i % 5 + 1));
                e.phrases = QString::number(i); // tells equal words apart
                list << e;
            }
            const QList<WordEntry> expected = exchangeSorted(list, collator);
            sortByForeign(list, collator);
            // Whole entries are compared, so any equal pair in another order than the exchange
            // sort gives fails here even when the words read the same.
            QCOMPARE(list, expected);
        }
    }

    // Three entries, three exchanges of two distinct places: never the
    // start order, never a rotation, always one entry in its place.
    void mixOfThree()
    {
        QRandomGenerator seeds(7);
        for (int round = 0; round < 500; ++round) {
            // Each round seeds its own generator from seeds, so the 500 rounds are the same on
            // every run.
            QRandomGenerator generator(seeds.generate());
            QList<WordEntry> list = entries({"a", "b", "c"});
            mixEntries(list, [&generator] { return generator.generateDouble(); });
            // Three exchanges are three transpositions, an odd permutation; of the six orders of
            // three only the three single swaps are odd, so the start order and both rotations,
            // which are even, can never come out.
            const QStringList order = foreignWords(list);
            QVERIFY2(order != QStringList({"a", "b", "c"}), "start order");
            QVERIFY2(order != QStringList({"b", "c", "a"}) && order != QStringList({"c", "a", "b"}),
                     qPrintable(order.join(QLatin1Char(','))));
        }
    }

    void mixFollowsItsDraws()
    {
        // k = 1 + int(r * 4): draws (0.0, 0.0 again, 0.5) exchange 1 and 3;
        // (0.25, 0.75) exchange 2 and 4; (0.99, 0.0) exchange 4 and 1; then
        // (0.5, 0.25) exchange 3 and 2.
        QList<WordEntry> list = entries({"a", "b", "c", "d"});
        // Nine draws make four exchanges because the second 0.0 names the same place as the first
        // and is passed over; four entries get four exchanges as three get three. The list reads
        // c, b, a, d after the first exchange, c, d, a, b after the second and b, d, a, c after
        // the third.
        mixEntries(list, fixedDraws({0.0, 0.0, 0.5, 0.25, 0.75, 0.99, 0.0, 0.5, 0.25}));
        QCOMPARE(foreignWords(list), (QStringList{"b", "a", "d", "c"}));
    }

    void mixLeavesShortListsAlone_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"a"};
        QTest::newRow("two") << QStringList{"a", "b"};
    }

    void mixLeavesShortListsAlone()
    {
        QFETCH(QStringList, words);
        AppState state = stateWith(words);
        state.browsePos = words.size();
        // In a longer list 0.9 and 0.1 would name two distinct places; lists of up to two entries
        // are left as they are, still saved and with browsePos unmoved, even when it points at the
        // last entry.
        mixWords(state, fixedDraws({0.9, 0.1}));
        QCOMPARE(foreignWords(state.mainList), words);
        QCOMPARE(state.isSaved, true);
        QCOMPARE(state.browsePos, int(words.size()));
    }

    void sortAndMixMarkTheListUnsavedOnEntryOne()
    {
        AppState state = stateWith({"c", "b", "a"});
        state.browsePos = 3;
        sortWords(state, englishCollator());
        QCOMPARE(foreignWords(state.mainList), (QStringList{"a", "b", "c"}));
        QCOMPARE(state.isSaved, false);
        QCOMPARE(state.browsePos, 1);

        state.isSaved = true;
        state.browsePos = 2;
        // Six draws make three exchanges, and each pair (0.0, 0.5) names the same two places, so
        // that pair ends swapped after an odd number of exchanges and the sorted order cannot come
        // back.
        mixWords(state, fixedDraws({0.0, 0.5, 0.0, 0.5, 0.0, 0.5}));
        QCOMPARE(state.isSaved, false);
        QCOMPARE(state.browsePos, 1);
        QVERIFY(foreignWords(state.mainList) != (QStringList{"a", "b", "c"}));
    }

    void removeEntry_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("shownNext");
        // shownNext is the position before the removed entry, or 1 when the first is removed and 0
        // when nothing is left: removing position 3 of a, b, c, d leaves a, b, d showing b at 2.
        QTest::newRow("the only") << QStringList{"a"} << 1 << QStringList{} << 0;
        QTest::newRow("the first") << QStringList{"a", "b", "c"} << 1 << QStringList{"b", "c"} << 1;
        QTest::newRow("a middle one")
            << QStringList{"a", "b", "c", "d"} << 3 << QStringList{"a", "b", "d"} << 2;
        QTest::newRow("the last") << QStringList{"a", "b", "c"} << 3 << QStringList{"a", "b"} << 2;
    }

    void removeEntry()
    {
        QFETCH(QStringList, words);
        QFETCH(int, position);
        AppState state = stateWith(words);
        // The entry removed is the one at browsePos; the call below is written ::removeEntry
        // because inside this class the bare name would find the removeEntry slot.
        state.browsePos = position;
        ::removeEntry(state);
        QTEST(foreignWords(state.mainList), "left");
        QTEST(state.browsePos, "shownNext");
        QCOMPARE(state.isSaved, false);
        // wordCount follows the list and is one fewer after the removal.
        QCOMPARE(state.wordCount(), int(words.size()) - 1);
    }

    void selections_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QStringList>("selected");
        // The list below is c1 (3), e1 (5), x7 (7), c2 (3), a1 (1): priority 3 picks c1 and c2 in
        // list order, allPriorities takes every entry including x7, whose 7 lies outside 1..5, and
        // priority 4 picks none.
        QTest::newRow("priority 3 in list order") << 3 << QStringList{"c1", "c2"};
        QTest::newRow("all, outside 1..5 too")
            << allPriorities << QStringList{"c1", "e1", "x7", "c2", "a1"};
        QTest::newRow("a priority without words") << 4 << QStringList{};
    }

    void selections()
    {
        QFETCH(int, priority);
        QList<WordEntry> list;
        for (const auto& [word, p] :
             {std::pair{"c1", 3}, {"e1", 5}, {"x7", 7}, {"c2", 3}, {"a1", 1}})
            list << entry(QString::fromLatin1(word), qint16(p));
        const QList<WordEntry> before = list;
        const LearnSelection selection = selectWords(list, priority);
        QTEST(foreignWords(selection.words), "selected");
        // A selection starts at position 1 even when empty; showing a word needs one picked, and
        // moving on needs at least two.
        QCOMPARE(selection.position, 1);
        QCOMPARE(selection.hasWord(), !selection.words.isEmpty());
        QCOMPARE(selection.canMoveOn(), selection.words.size() > 1);
        QCOMPARE(list, before); // the list itself is untouched
    }

    void startPriorityIsTheHighestWithWords_data()
    {
        QTest::addColumn<QList<qint16>>("priorities");
        QTest::addColumn<int>("start");
        // Priorities outside 1..5 are not counted, and where none of 1..5 has words the start is
        // 1, as for the empty list.
        QTest::newRow("5 has words") << QList<qint16>{1, 2, 2, 3, 5, 5, 5} << 5;
        QTest::newRow("the highest with words") << QList<qint16>{2, 3, 2} << 3;
        QTest::newRow("outside 1..5 do not count") << QList<qint16>{0, 7, -2, 4} << 4;
        QTest::newRow("only priority 1: it starts") << QList<qint16>{1, 1} << 1;
        QTest::newRow("none in 1..5 starts on 1") << QList<qint16>{0} << 1;
        QTest::newRow("no words") << QList<qint16>{} << 1;
    }

    void startPriorityIsTheHighestWithWords()
    {
        QFETCH(QList<qint16>, priorities);
        QList<WordEntry> list;
        for (qint16 p : priorities)
            list << entry(QStringLiteral("w"), p);
        // startPriority reads only the census taken from the list, not the list.
        QTEST(startPriority(takeCensus(list)), "start");
    }

    void appendAndReplace()
    {
        AppState state = stateWith({"a"});
        // entryAt is 1-based; priority 2 is set so that the replace below can show it keeps the
        // entry's priority.
        entryAt(state.mainList, 1).priority = 2;
        WordEntry typed =
            entry(QStringLiteral("  "), 1); // blanks are a word; the typed priority is not used
        typed.phrases = QStringLiteral("one\r\ntwo");
        // The new entry gets priority 5 whatever was typed, keeps its texts as typed, blanks and
        // CR LF included, and is shown at once by browsePos moving to the new last position 2.
        appendEntry(state, typed);
        QCOMPARE(state.wordCount(), 2);
        QCOMPARE(state.browsePos, 2);
        QCOMPARE(entryAt(state.mainList, 2).priority, qint16(5));
        QCOMPARE(entryAt(state.mainList, 2).foreign, QStringLiteral("  "));
        QCOMPARE(entryAt(state.mainList, 2).phrases, QStringLiteral("one\r\ntwo"));

        // Replacing with an empty entry empties all seven texts but keeps the priority 2 set
        // above, and the count stays at 2.
        replaceTexts(state, 1, WordEntry{});
        QCOMPARE(entryAt(state.mainList, 1), (WordEntry{2, {}, {}, {}, {}, {}, {}, {}}));
        QCOMPARE(state.wordCount(), 2);
    }

    // Every change to the list is told to its observer, once, so that the
    // views of the list follow it; a change of its file is told apart.
    // One text or the priority of one entry changed in place (the word
    // list's cells): the list is unsaved and that entry is told; what the
    // entry holds already changes nothing, and a priority outside 1..5 is
    // refused.
    void changeOneEntry_data()
    {
        QTest::addColumn<int>("field"); // -1: the priority
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("changed");
        // taken is what changePriority returns; a text change returns nothing and counts as taken.
        // Position 2 holds "b" with priority 3, so writing "b" or 3 again changes and tells
        // nothing, while 0 and 6 are refused and leave the entry as it was.
        QTest::newRow("a translation") << 1 << "Haus" << true << true;
        QTest::newRow("the foreign word emptied") << 0 << "" << true << true;
        QTest::newRow("the same text") << 0 << "b" << true << false;
        QTest::newRow("priority 1") << -1 << "1" << true << true;
        QTest::newRow("priority 5") << -1 << "5" << true << true;
        QTest::newRow("the same priority") << -1 << "3" << true << false;
        QTest::newRow("priority 0") << -1 << "0" << false << false;
        QTest::newRow("priority 6") << -1 << "6" << false << false;
    }
    void changeOneEntry()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        // Each entryChanged is recorded by its position and each listChanged as 0, so a cell edit
        // must be told as entryChanged only: a listChanged as well would add a 0 to the expected
        // {2}.
        struct Told : ListObserver {
            QList<int> entries;
            void listReplaced() override {}
            void listChanged() override { entries << 0; }
            void fileChanged() override {}
            void entryChanged(int position) override { entries << position; }
        } told;
        AppState state = stateWith({"a", "b", "c"});
        state.observer = &told;
        const QList<WordEntry> before = state.mainList;
        bool taken = true;
        if (field < 0)
            taken = changePriority(state, 2, value.toInt());
        else
            changeText(state, 2, field, value);
        QTEST(taken, "taken");
        QFETCH(bool, changed);
        QCOMPARE(state.isSaved, !changed);
        QCOMPARE(told.entries, changed ? QList<int>{2} : QList<int>{});
        // Position 2 is mainList[1]; its neighbours at positions 1 and 3 must stay as they were.
        WordEntry expected = before[1];
        if (changed && field < 0)
            expected.priority = qint16(value.toInt());
        else if (changed)
            expected.text(field) = value;
        QCOMPARE(state.mainList[1], expected);
        QCOMPARE(state.mainList[0], before[0]);
        QCOMPARE(state.mainList[2], before[2]);
    }

    void everyChangeIsAnnounced_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("listChanges");
        QTest::addColumn<int>("fileChanges");
        // Each of the nine list edits must call listChanged once and fileChanged never; setting
        // the file path calls fileChanged only when the path differs from the one held.
        for (const char* change : {"append", "replace", "remove", "sort", "mix", "question run",
                                   "clear", "change a text", "change a priority"})
            QTest::newRow(change) << change << 1 << 0;
        QTest::newRow("another file") << "another file" << 0 << 1;
        QTest::newRow("the same file") << "the same file" << 0 << 0;
    }
    void everyChangeIsAnnounced()
    {
        QFETCH(QString, change);
        // Counter leaves entryChanged as ListObserver has it, yet expects one listChanged for the
        // text and priority edits, which changeOneEntry sees told only as entryChanged; the two
        // tests together expect an observer that does not take entryChanged to hear them as
        // listChanged.
        struct Counter : ListObserver {
            int list = 0;
            int file = 0;
            int replaced = 0;
            void listReplaced() override { ++replaced; }
            void listChanged() override { ++list; }
            void fileChanged() override { ++file; }
        } told;
        AppState state = stateWith({"c", "a", "b"});
        // A file path is set so that the last two rows can give a different path and the same one.
        state.filePath = QStringLiteral("/words.dat");
        state.browsePos = 1;
        state.observer = &told;
        // Each branch makes one edit. The question run is kept straight after starting on priority
        // 6, which no entry here holds, so keeping it counts as a change with nothing asked; field
        // 6 of changeText is the phrases.
        if (change == "append")
            appendEntry(state, entry(QStringLiteral("d")));
        else if (change == "replace")
            replaceTexts(state, 2, entry(QStringLiteral("e")));
        else if (change == "remove")
            ::removeEntry(state);
        else if (change == "sort")
            sortWords(state, englishCollator());
        else if (change == "mix")
            mixWords(state, fixedDraws({0.9, 0.1, 0.5, 0.3, 0.7, 0.2}));
        else if (change == "question run")
            keepQuestionRun(state, startQuestionRun(state, AnswerLanguage::Foreign, 6));
        else if (change == "clear")
            clearList(state);
        else if (change == "change a text")
            changeText(state, 2, 6, QStringLiteral("phrases"));
        else if (change == "change a priority")
            QVERIFY(changePriority(state, 2, 1));
        else
            setFilePath(state, change == "another file" ? QStringLiteral("/other.dat")
                                                        : QStringLiteral("/words.dat"));
        QTEST(told.list, "listChanges");
        QTEST(told.file, "fileChanges");
        // Clearing is the one edit that also calls listReplaced, once, besides its single
        // listChanged.
        QCOMPARE(told.replaced, change == "clear" ? 1 : 0);
    }
};

// The test runs without a GUI application; the moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestListEdits)
#include "tst_listedits.moc"
