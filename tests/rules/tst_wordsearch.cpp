/*
 * Tests WordSearch. foldForSearch turns a text into the form searches compare. entryMatches tells
 * whether any text field of a WordEntry holds a folded search. FoldedList folds a whole list once;
 * its entriesHolding returns one bool per entry, and its replace refolds one entry in place.
 * Searches are always passed through foldForSearch before they reach entryMatches or
 * entriesHolding, while entry fields are given raw. The slots check that entryMatches and
 * FoldedList agree, how letters of many scripts match, that Unicode NFC and NFD forms fold alike,
 * and that replace gives the same answers as a fresh fold.
 */
#include "rules/WordSearch.h"

#include <QRandomGenerator>
#include <QTest>

class TestWordSearch : public QObject {
    Q_OBJECT

private slots:
    // A search finds an entry by any of its texts, without regard to case
    // or accents, and by a part of a word.
    void matching_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        // An empty search is expected to match, so every entry is shown when nothing is typed.
        QTest::newRow("nothing typed") << QString() << true;
        QTest::newRow("the foreign word") << QStringLiteral("mesa") << true;
        QTest::newRow("a part of a word") << QStringLiteral("es") << true;
        QTest::newRow("other case") << QStringLiteral("MESA") << true;
        QTest::newRow("without the accent") << QStringLiteral("cafe") << true;
        QTest::newRow("accent typed, text has none") << QString::fromUtf8("m\u00e9sa") << true;
        QTest::newRow("capital with accent") << QString::fromUtf8("\u00c4PFEL") << true;
        QTest::newRow("umlaut by plain letter") << QStringLiteral("apfel") << true;
        QTest::newRow("fifth translation") << QStringLiteral("quinta") << true;
        // The phrases field holds a CRLF line break, and "una" follows it, so matching must reach
        // past the break.
        QTest::newRow("phrases across a line break") << QStringLiteral("una") << true;
        QTest::newRow("blank inside the search") << QStringLiteral("la mesa") << true;
        QTest::newRow("not there") << QStringLiteral("silla") << false;
        QTest::newRow("longer than any text")
            << QStringLiteral("mesamesamesamesamesamesamesa") << false;
        // Two fields of one entry must not run together: "mesa" ends foreign and "table" begins
        // translation1, yet the joined search is not found.
        QTest::newRow("letters of two fields together") << QStringLiteral("mesatable") << false;
        // Across entries of the folded list: "frase" ends the middle entry and "despues" is the
        // next entry's foreign word, so a match must not span an entry boundary.
        QTest::newRow("end of one entry, start of the next")
            << QStringLiteral("frasedespues") << false;
        QTest::newRow("only in the entry before") << QStringLiteral("antes") << false;
    }

    void matching()
    {
        QFETCH(QString, search);
        WordEntry entry;
        entry.foreign = QStringLiteral("la mesa");
        entry.translation1 = QStringLiteral("table");
        entry.translation2 = QString::fromUtf8("caf\u00e9");
        entry.translation3 = QString::fromUtf8("\u00e4pfel");
        entry.translation5 = QStringLiteral("la quinta");
        entry.phrases = QStringLiteral("first line\r\nuna frase");
        // Only the search is folded here; entryMatches receives the raw entry fields.
        QTEST(entryMatches(entry, foldForSearch(search)), "found");

        // The same answer from the folded list, for the entry between two others.
        WordEntry before, after;
        before.phrases = QStringLiteral("antes");
        after.foreign = QStringLiteral("despues");
        // The entry is put between two others so that matches spilling over an entry boundary in
        // FoldedList would show.
        const std::vector<bool> holding =
            FoldedList({before, entry, after}).entriesHolding(foldForSearch(search));
        // One bool per entry, in list order.
        QCOMPARE(holding.size(), size_t(3));
        // The vector<bool> element is converted to a plain bool so that QTEST compares it with the
        // bool column.
        QTEST(bool(holding[1]), "found");
    }

    // A search in any script: case and accents do not count, letters do.
    // Each text is the foreign word of an entry between two others.
    void scripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        // The lambda only shortens the rows; each row adds text, search and the expected result.
        auto row = [](const char* name, const QString& text, const QString& search, bool found) {
            QTest::newRow(name) << text << search << found;
        };
        // Latin letters outside Windows-1252, and the letters with a stroke.
        row("Polish, capitals without accents", QStringLiteral("Łódź"), QStringLiteral("LODZ"),
            true);
        row("Polish, the accents typed", QStringLiteral("lodz"), QStringLiteral("Łódź"), true);
        row("Czech", QStringLiteral("Příliš žluťoučký"), QStringLiteral("prilis zlutoucky"), true);
        row("Serbian Latin d with stroke", QStringLiteral("Đorđe"), QStringLiteral("dorde"), true);
        row("Danish o with stroke", QStringLiteral("Øresund"), QStringLiteral("oresund"), true);
        row("Maltese h with stroke", QStringLiteral("Ħamrun"), QStringLiteral("hamrun"), true);
        row("Sami t with stroke", QStringLiteral("Ŧ"), QStringLiteral("t"), true);
        row("barred l", QStringLiteral("ƚ"), QStringLiteral("L"), true);
        row("i with stroke, capital", QStringLiteral("Ɨ"), QStringLiteral("i"), true);
        row("Turkish dotless i by capital I", QStringLiteral("kadın"), QStringLiteral("KADIN"),
            true);
        row("Turkish dotted capital I", QStringLiteral("İstanbul"), QStringLiteral("istanbul"),
            true);
        row("Vietnamese, two marks on a letter", QStringLiteral("Tiếng Việt"),
            QStringLiteral("tieng viet"), true);
        row("Romanian s with comma", QStringLiteral("știință"), QStringLiteral("stiinta"), true);
        row("Icelandic eth is a letter", QStringLiteral("Guðrún"), QStringLiteral("gudrun"), false);
        // Sharp s is ss, either way and in capitals.
        row("sharp s by ss", QStringLiteral("Straße"), QStringLiteral("STRASSE"), true);
        row("ss by sharp s", QStringLiteral("Strasse"), QStringLiteral("straße"), true);
        row("capital sharp s", QStringLiteral("STRAẞE"), QStringLiteral("strasse"), true);
        row("sharp s is not one s", QStringLiteral("Straße"), QStringLiteral("strase"), false);
        // Composed and decomposed accents find each other.
        row("decomposed e acute by e", QString::fromUtf8("cafe\u0301"), QStringLiteral("cafe"),
            true);
        row("decomposed e acute by composed", QString::fromUtf8("cafe\u0301"),
            QStringLiteral("café"), true);
        row("composed by decomposed", QStringLiteral("café"), QString::fromUtf8("CAFE\u0301"),
            true);
        // Plain "mesa" holds no accent, yet a search of only a combining acute is expected to find
        // it.
        row("only an accent typed", QStringLiteral("mesa"), QString::fromUtf8("\u0301"), true);
        // Greek: tonos and dialytika do not count, final sigma is sigma.
        row("Greek without tonos", QStringLiteral("καλημέρα"), QStringLiteral("καλημερα"), true);
        row("Greek capitals", QStringLiteral("καλημέρα"), QStringLiteral("ΚΑΛΗΜΕΡΑ"), true);
        row("Greek final sigma", QStringLiteral("σοφίας"), QStringLiteral("Σοφια"), true);
        row("Greek final sigma searched", QStringLiteral("ΣΟΦΙΑΣ"), QStringLiteral("σοφίας"), true);
        row("Greek dialytika and tonos", QStringLiteral("προϊόν"), QStringLiteral("προιον"), true);
        // Look-alike letters of another script must not match; the same holds for the Cyrillic
        // rows below.
        row("Greek omicron is not Latin o", QStringLiteral("ο"), QStringLiteral("o"), false);
        // Cyrillic: yo by ye, and no Latin letter for a Cyrillic one.
        row("Russian yo by ye", QStringLiteral("ёжик"), QStringLiteral("ежик"), true);
        row("Russian capitals", QStringLiteral("Ёжик"), QStringLiteral("ЁЖИК"), true);
        row("Ukrainian yi", QStringLiteral("Україна"), QStringLiteral("украіна"), true);
        row("Cyrillic ie is not Latin e", QStringLiteral("ежик"), QStringLiteral("e"), false);
        row("Latin e is not Cyrillic ie", QStringLiteral("e"), QStringLiteral("е"), false);
        // Arabic and Hebrew: vowel points, harakat, hamza and tatweel do not count.
        row("Arabic without harakat", QStringLiteral("كَتَبَ"), QStringLiteral("كتب"), true);
        row("Arabic with harakat", QStringLiteral("كتب"), QStringLiteral("كَتَبَ"), true);
        row("Arabic hamza on alef", QStringLiteral("أحمد"), QStringLiteral("احمد"), true);
        row("Arabic tatweel", QStringLiteral("كـتـب"), QStringLiteral("كتب"), true);
        row("Arabic other letters", QStringLiteral("كتب"), QStringLiteral("كلب"), false);
        row("Hebrew without niqqud", QStringLiteral("שָׁלוֹם"), QStringLiteral("שלום"), true);
        row("Hebrew with niqqud", QStringLiteral("שלום"), QStringLiteral("שָׁלוֹם"), true);
        // Scripts whose marks are letters: they count.
        row("Devanagari", QStringLiteral("किताब"), QStringLiteral("किताब"), true);
        row("Devanagari vowel sign counts", QStringLiteral("किताब"), QStringLiteral("कताब"), false);
        row("Devanagari nukta composed by decomposed", QString::fromUtf8("\u0958\u0932\u092e"),
            QString::fromUtf8("\u0915\u093c\u0932\u092e"), true);
        row("Devanagari nukta decomposed by composed",
            QString::fromUtf8("\u0915\u093c\u0932\u092e"), QString::fromUtf8("\u0958"), true);
        row("Thai tone marks in either order", QString::fromUtf8("\u0e01\u0e38\u0e48\u0e07"),
            QString::fromUtf8("\u0e01\u0e48\u0e38\u0e07"), true);
        row("Thai vowel counts", QStringLiteral("กุ้ง"), QStringLiteral("ก้ง"), false);
        row("Japanese voiced kana counts", QStringLiteral("かっこう"), QStringLiteral("がっこう"),
            false);
        row("Japanese kana finds it voiced", QStringLiteral("がっこう"), QStringLiteral("か"),
            true);
        row("Japanese decomposed voiced kana", QString::fromUtf8("\u304b\u3099\u3063\u3053\u3046"),
            QStringLiteral("がっこう"), true);
        row("Japanese katakana is not hiragana", QStringLiteral("カメラ"), QStringLiteral("かめら"),
            false);
        // Hangul: a syllable is found whole or by the syllable typed so far.
        row("Korean word", QStringLiteral("한국어"), QStringLiteral("한국"), true);
        row("Korean syllable typed so far", QStringLiteral("한국"), QStringLiteral("하"), true);
        row("Korean final is not the next initial", QStringLiteral("하나"), QStringLiteral("한"),
            false);
        row("Korean jamo by syllable", QString::fromUtf8("\u1112\u1161\u11ab"),
            QStringLiteral("한"), true);
        // CJK and the astral plane are found as they are.
        row("Chinese", QStringLiteral("北京大学"), QStringLiteral("北京"), true);
        row("Chinese, other character", QStringLiteral("北京"), QStringLiteral("东京"), false);
        row("CJK extension B", QStringLiteral("𠀀𠀁"), QStringLiteral("𠀁"), true);
        row("emoji", QStringLiteral("I ❤️ 🍕"), QStringLiteral("🍕"), true);
        row("emoji with the same first half", QStringLiteral("🍕"), QStringLiteral("🍔"), false);
        row("emoji without its variation selector", QStringLiteral("I ❤️ 🍕"),
            QStringLiteral("❤"), true);
        row("Deseret small by capital", QStringLiteral("𐐨𐐯𐑅𐐨𐑉𐐯𐐻"), QStringLiteral("𐐀𐐇𐑅"), true);
        // Compatibility forms are other characters.
        row("ligature fi", QStringLiteral("ﬁsh"), QStringLiteral("fish"), false);
        row("full-width letters", QStringLiteral("ＡＢＣ"), QStringLiteral("abc"), false);
    }

    void scripts()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        WordEntry entry;
        entry.foreign = text;
        QTEST(entryMatches(entry, foldForSearch(search)), "found");
        // The entries around it hold digits only: found only by a search
        // that folds to nothing.
        WordEntry before, after;
        // Digits are used because no search in the rows folds to a digit, so the neighbours are
        // hit only by an empty folded search.
        before.phrases = QStringLiteral("0");
        after.foreign = QStringLiteral("1");
        const QString folded = foldForSearch(search);
        const std::vector<bool> holding = FoldedList({before, entry, after}).entriesHolding(folded);
        QTEST(bool(holding[1]), "found");
        // This ties the neighbours to the empty-search rule: they must be held exactly when the
        // folded search is empty.
        QCOMPARE(bool(holding[0]), folded.isEmpty());
        QCOMPARE(bool(holding[2]), folded.isEmpty());
    }

    // Texts Unicode holds canonically equal fold alike: every character of
    // the first plane composed and decomposed, and marks in either order.
    void canonicallyEqualTextsFoldAlike()
    {
        // Every BMP code point is tried. Surrogates are skipped because a lone surrogate is not a
        // character and does not normalize.
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const QString c{QChar(char16_t(u))};
            const QString folded = foldForSearch(c);
            if (foldForSearch(c.normalized(QString::NormalizationForm_D)) != folded ||
                foldForSearch(c.normalized(QString::NormalizationForm_C)) != folded)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0'))));
        }
        // These texts hold two or more marks whose canonical order differs from the written order,
        // so normalization reorders them.
        const QStringList texts{
            QString::fromUtf8("a\u0316\u0301b"),            // accents below and above
            QString::fromUtf8("\u0e01\u0e48\u0e38"),        // Thai tone mark and vowel
            QString::fromUtf8("\u0915\u094d\u093c\u0937"),  // Devanagari virama, nukta
            QString::fromUtf8("\u304b\u3099\u0334"),        // voicing mark, overlay
            QString::fromUtf8("\u304c\u0334\u3099"),        // composed, two more marks
            QString::fromUtf8("\u0f40\u0f73\u0f72\u0f71"),  // Tibetan vowel signs
            QString::fromUtf8("\u1e0b\u0323 \u1e0d\u0307"), // d with dots, composed both ways
            QString::fromUtf8("\U00010400\u0301 \u00df"),   // astral letter with an accent
        };
        for (const QString& text : texts) {
            const QString folded = foldForSearch(text);
            QCOMPARE(foldForSearch(text.normalized(QString::NormalizationForm_D)), folded);
            QCOMPARE(foldForSearch(text.normalized(QString::NormalizationForm_C)), folded);
        }
        // Texts the tests did not choose, of letters and marks that are
        // reordered, kept, dropped, composed or block the reordering.
        const QStringList pool{
            "a",          "\u00e9",     "\u0301",    "\u0316", "\u0334", "\u0345", "\u034f",
            "\u0640",     "\ufe0f",     "\u0e01",    "\u0e38", "\u0e48", "\u0915", "\u093c",
            "\u094d",     "\u0958",     "\u304b",    "\u304c", "\u3099", "\u0f40", "\u0f71",
            "\u0f72",     "\u0f73",     "\u05b8",    "\u05c1", "\u05e9", "\ufb2a", "\u1100",
            "\u1161",     "\u11a8",     "\uac01",    "\u00df", "\u0dd9", "\u0dca", "\u0ddd",
            "\U00010400", "\U0001d165", "\U0001d16e"};
        // A fixed seed gives the same 5000 texts on every run, so a failure can be reproduced.
        QRandomGenerator random(20261214);
        for (int round = 0; round < 5000; ++round) {
            QString text;
            // bounded(1, 8) excludes its upper bound, so each text has 1 to 7 pool pieces, and the
            // pieces can be astral or multi-unit.
            for (int n = random.bounded(1, 8); n > 0; --n)
                text += QString::fromUtf8(pool[random.bounded(int(pool.size()))].toUtf8());
            const QString folded = foldForSearch(text);
            if (foldForSearch(text.normalized(QString::NormalizationForm_D)) != folded ||
                foldForSearch(text.normalized(QString::NormalizationForm_C)) != folded) {
                QString codes;
                // On failure each UTF-16 unit is listed in hex, so an astral piece shows as two
                // surrogate units.
                for (const QChar c : text)
                    codes += QStringLiteral(" %1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                QFAIL(qPrintable(codes));
            }
        }
    }

    // An entry changed in place is folded again alone: every search then
    // finds what a list folded afresh finds, in that entry and in the ones
    // after it, whose texts moved.
    void replacingOneEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("foreign");
        QTest::newRow("longer text") << 1 << QString::fromUtf8("\u00c4pfel und Birnen");
        QTest::newRow("shorter text") << 1 << QStringLiteral("x");
        QTest::newRow("same length") << 1 << QStringLiteral("ksiazkf");
        QTest::newRow("first entry") << 0 << QStringLiteral("manzana");
        QTest::newRow("last entry") << 2 << QString::fromUtf8("\ud55c\uae00");
        QTest::newRow("emptied") << 1 << QString();
        // Index 3 is past the end of the three-entry list.
        QTest::newRow("past the end") << 3 << QStringLiteral("nowhere");
    }

    void replacingOneEntry()
    {
        QFETCH(int, index);
        QFETCH(QString, foreign);
        QList<WordEntry> list(3);
        list[0].foreign = QStringLiteral("perro");
        list[0].phrases = QStringLiteral("el perro ladra");
        list[1].foreign = QString::fromUtf8("ksi\u0105\u017cka");
        list[1].translation1 = QStringLiteral("book");
        list[2].foreign = QStringLiteral("gato");
        list[2].translation5 = QStringLiteral("cat");
        FoldedList folded(list);
        // For a past-the-end index, changed starts as an empty entry and the list itself stays as
        // it was. The fresh fold is then of the unchanged list, so replace must change no answer.
        WordEntry changed = index < list.size() ? list[index] : WordEntry();
        changed.foreign = foreign;
        // replace runs before list is updated, so folded still holds the texts folded from the old
        // list.
        folded.replace(index, changed);
        if (index < list.size())
            list[index] = changed;
        const FoldedList afresh(list);
        for (const char* search : {"perro", "ladra", "ksiazk", "book", "gato", "cat", "apfel",
                                   "birnen", "x", "manzana", "\u1112", "nowhere", "a"}) {
            const QString text = foldForSearch(QString::fromUtf8(search));
            // Whole vectors are compared, so the entries after the replaced one, whose folded
            // texts have shifted, are checked as well.
            QCOMPARE(folded.entriesHolding(text), afresh.entriesHolding(text));
        }
    }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        auto row = [](const char* name, const char* text, const char* folded) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(folded);
        };
        // Accents are dropped and letters lowered, but the oe ligature is only lowered, not split
        // into two letters.
        row("Latin", "\u00c9t\u00e9 \u00d1and\u00da \u0152uvre", "ete nandu \u0153uvre");
        row("sharp s", "Stra\u00dfe STRA\u1e9eE", "strasse strasse");
        row("Hangul syllable to jamo", "\ud55c", "\u1112\u1161\u11ab");
        row("voiced kana decomposed", "\u304c", "\u304b\u3099");
        // The two kept Thai marks come out in canonical order, whichever order they were written
        // in.
        row("kept marks in canonical order", "\u0e01\u0e48\u0e38", "\u0e01\u0e38\u0e48");
        // The grapheme joiner is absent from the result, yet the marks on either side keep their
        // written order. The tatweel row below behaves the same way.
        row("no order across a grapheme joiner", "\u0e01\u0e48\u034f\u0e38", "\u0e01\u0e48\u0e38");
        row("no order across a tatweel", "\u0e01\u0e48\u0640\u0e38", "\u0e01\u0e48\u0e38");
        // The astral capital is lowered and its combining accent is dropped.
        row("astral capital", "\U00010400\u0301", "\U00010428");
    }

    void folding()
    {
        QFETCH(QString, text);
        // The exact folded string is compared, not only whether a search matches.
        QTEST(foldForSearch(text), "folded");
    }
};

QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"
