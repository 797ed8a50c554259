/*
 * Checks the accent-key rules. recordKeyDown is fed presses through a KeyHistory and must produce
 * the characters of accentTable. That table must match the 55 rows written out below, in the same
 * order. keyCodeOf and shiftStateOf must turn Qt keys and modifiers into the codes and states the
 * rules use. The accent tables in the README and the help file must equal the rows documentedTable
 * rebuilds from accentTable. Both sides are compared as "accent|keys|plain|shifted" strings, so a
 * document and the code can only agree cell for cell and row for row.
 */
#include "rules/AccentKeys.h"
#include "rules/KeyCodes.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

// One key-down: a key code and a shift state in shiftStateOf's bits (1 Shift, 2 Ctrl, 4 Alt).
// shift defaults to 0, so {key} is a bare press.
struct Press {
    int key;
    int shift = 0;
};

// What the last of `presses` makes, from the start of a run.
QString made(const QList<Press>& presses)
{
    // A fresh history on each call, so no case sees the presses of another.
    KeyHistory keys;
    QList<QChar> last;
    for (const Press& p : presses)
        last = recordKeyDown(keys, p.key, p.shift);
    // Empty when the last press made nothing, which is the "" that several sequences rows expect.
    return QString(last.constData(), last.size());
}

// The accent table as the README and the help show it: a row for each
// accent key and kind of key, the letters that make both a small and a
// capital letter together, "—" where a key makes nothing.
struct DocRow {
    // accentKey is "F2" to "F7"; keys, plain and shifted hold space-separated cells in the same
    // order, so the n-th key goes with the n-th character of each.
    QString accentKey, keys, plain, shifted;
};

QList<DocRow> documentedTable()
{
    // A letter key's code is its capital letter's code (65 is 'A'), so QChar(key) names it; only
    // 49 and 191 need other words.
    auto keyName = [](int key) {
        if (key == 49)
            return QStringLiteral("1");
        if (key == 191)
            return QStringLiteral("/ (the ? key)");
        return QString(QChar(key));
    };
    QList<DocRow> rows;
    // 113 to 118 are F2 to F7, as the constants below say; accent - 111 gives the number after F,
    // e.g. 113 - 111 = 2.
    for (int accent = 113; accent <= 118; ++accent) {
        QList<int> both, plainOnly, shiftedOnly;
        // plain and shifted map a letter key to its character; order keeps letter keys in
        // first-seen table order, so cells come out as the table lists them.
        QMap<int, QChar> plain, shifted;
        QList<int> order;
        for (const AccentRow& row : accentTable()) {
            if (row.accentKey != accent)
                continue;
            (row.shiftRequired ? shifted : plain)[row.letterKey] = row.character;
            if (!order.contains(row.letterKey))
                order << row.letterKey;
        }
        // A single combined row per accent key gathers the letters that have both a small and a
        // capital form.
        DocRow letters{QStringLiteral("F%1").arg(accent - 111), {}, {}, {}};
        QList<DocRow> singles;
        // A key with both forms joins the combined row. A key with one form gets a row of its own
        // with "—" in the other column: under F6, key 83 is plain only and keys 49 and 191 are
        // Shift only.
        for (int key : order) {
            if (plain.contains(key) && shifted.contains(key)) {
                letters.keys += (letters.keys.isEmpty() ? "" : " ") + keyName(key);
                letters.plain += (letters.plain.isEmpty() ? "" : " ") + QString(plain[key]);
                letters.shifted += (letters.shifted.isEmpty() ? "" : " ") + QString(shifted[key]);
            } else {
                const QString none = QString::fromUtf8("\u2014");
                singles << DocRow{letters.accentKey, keyName(key),
                                  plain.contains(key) ? QString(plain[key]) : none,
                                  shifted.contains(key) ? QString(shifted[key]) : none};
            }
        }
        // An accent key whose letters all lack a partner adds no empty combined row; its single
        // rows still follow.
        if (!letters.keys.isEmpty())
            rows << letters;
        rows << singles;
    }
    return rows;
}

// Returns an empty string when the file cannot be opened; documentedTablesAreTheKeyTable fails on
// that, naming the document.
QString readSource(const char* path)
{
    QFile file(QStringLiteral(LEXIPROBE_SOURCE_DIR "/") + QLatin1String(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The rows of the accent tables in `text`, whose cells `cell` finds.
QStringList tableRows(const QString& text, const QRegularExpression& row, const QString& separator)
{
    QStringList rows;
    // Group 1 of each match is one row's text; its cells are trimmed and rejoined with '|' so
    // Markdown and HTML rows reach the same form.
    for (auto it = row.globalMatch(text); it.hasNext();) {
        QStringList cells = it.next().captured(1).split(separator);
        for (QString& c : cells)
            c = c.trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Key codes as the rules see them, checked in keyCodes: F2 to F7 are 113 to 118, Shift is 16.
constexpr int F2 = 113, F3 = 114, F5 = 116, F6 = 117, F7 = 118, ShiftKey = 16;

} // namespace

// Lets QList<Press> serve as a QTest data column in sequences_data.
Q_DECLARE_METATYPE(QList<Press>)

class TestAccentKeys : public QObject {
    Q_OBJECT

private slots:
    // The 55 rows, written out here on their own: accent key, letter key,
    // Shift required, character. Without Shift a row makes its character
    // alone; a Shift row makes its character last, after its small partner.
    void everyRow_data()
    {
        QTest::addColumn<int>("accent");
        QTest::addColumn<int>("letter");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("character");
        // The tags must stay "row N", with N the row's place in accentTable counted from 1, since
        // everyRow reads its index from the tag.
        QTest::newRow("row 1") << 117 << 78 << false << 0x00F1;
        QTest::newRow("row 2") << 117 << 78 << true << 0x00D1;
        QTest::newRow("row 3") << 113 << 65 << false << 0x00E1;
        QTest::newRow("row 4") << 113 << 65 << true << 0x00C1;
        QTest::newRow("row 5") << 113 << 69 << false << 0x00E9;
        QTest::newRow("row 6") << 113 << 69 << true << 0x00C9;
        QTest::newRow("row 7") << 113 << 73 << false << 0x00ED;
        QTest::newRow("row 8") << 113 << 73 << true << 0x00CD;
        QTest::newRow("row 9") << 113 << 79 << false << 0x00F3;
        QTest::newRow("row 10") << 113 << 79 << true << 0x00D3;
        QTest::newRow("row 11") << 113 << 85 << false << 0x00FA;
        QTest::newRow("row 12") << 113 << 85 << true << 0x00DA;
        QTest::newRow("row 13") << 114 << 65 << false << 0x00E0;
        QTest::newRow("row 14") << 114 << 65 << true << 0x00C0;
        QTest::newRow("row 15") << 114 << 69 << false << 0x00E8;
        QTest::newRow("row 16") << 114 << 69 << true << 0x00C8;
        QTest::newRow("row 17") << 114 << 73 << false << 0x00EC;
        QTest::newRow("row 18") << 114 << 73 << true << 0x00CC;
        QTest::newRow("row 19") << 114 << 79 << false << 0x00F2;
        QTest::newRow("row 20") << 114 << 79 << true << 0x00D2;
        QTest::newRow("row 21") << 114 << 85 << false << 0x00F9;
        QTest::newRow("row 22") << 114 << 85 << true << 0x00D9;
        QTest::newRow("row 23") << 115 << 65 << false << 0x00E2;
        QTest::newRow("row 24") << 115 << 65 << true << 0x00C2;
        QTest::newRow("row 25") << 115 << 69 << false << 0x00EA;
        QTest::newRow("row 26") << 115 << 69 << true << 0x00CA;
        QTest::newRow("row 27") << 115 << 73 << false << 0x00EE;
        QTest::newRow("row 28") << 115 << 73 << true << 0x00CE;
        QTest::newRow("row 29") << 115 << 79 << false << 0x00F4;
        QTest::newRow("row 30") << 115 << 79 << true << 0x00D4;
        QTest::newRow("row 31") << 115 << 85 << false << 0x00FB;
        QTest::newRow("row 32") << 115 << 85 << true << 0x00DB;
        QTest::newRow("row 33") << 116 << 65 << false << 0x00E4;
        QTest::newRow("row 34") << 116 << 65 << true << 0x00C4;
        QTest::newRow("row 35") << 116 << 79 << false << 0x00F6;
        QTest::newRow("row 36") << 116 << 79 << true << 0x00D6;
        QTest::newRow("row 37") << 116 << 85 << false << 0x00FC;
        QTest::newRow("row 38") << 116 << 85 << true << 0x00DC;
        QTest::newRow("row 39") << 116 << 69 << false << 0x00EB;
        QTest::newRow("row 40") << 116 << 69 << true << 0x00CB;
        QTest::newRow("row 41") << 116 << 73 << false << 0x00EF;
        QTest::newRow("row 42") << 116 << 73 << true << 0x00CF;
        QTest::newRow("row 43") << 117 << 67 << false << 0x00E7;
        QTest::newRow("row 44") << 117 << 67 << true << 0x00C7;
        QTest::newRow("row 45") << 118 << 79 << false << 0x00F8;
        QTest::newRow("row 46") << 118 << 79 << true << 0x00D8;
        QTest::newRow("row 47") << 117 << 65 << false << 0x00E3;
        QTest::newRow("row 48") << 117 << 65 << true << 0x00C3;
        QTest::newRow("row 49") << 117 << 79 << false << 0x00F5;
        QTest::newRow("row 50") << 117 << 79 << true << 0x00D5;
        QTest::newRow("row 51") << 117 << 83 << false << 0x00DF;
        QTest::newRow("row 52") << 117 << 49 << true << 0x00A1;
        QTest::newRow("row 53") << 117 << 191 << true << 0x00BF;
        QTest::newRow("row 54") << 118 << 65 << false << 0x00E5;
        QTest::newRow("row 55") << 118 << 65 << true << 0x00C5;
    }

    void everyRow()
    {
        QFETCH(int, accent);
        QFETCH(int, letter);
        QFETCH(bool, shift);
        QFETCH(int, character);
        const QString expected{QChar(char16_t(character))};
        // A Shift row is pressed with Shift held on both keys and must come last, after its small
        // partner; without Shift it must not appear at all.
        if (shift) {
            QVERIFY(made({{accent, 1}, {letter, 1}}).endsWith(expected));
            QVERIFY(!made({{accent}, {letter}}).contains(expected));
        } else {
            // A plain row alone makes exactly its character, and with Shift held it still comes
            // first in the output.
            QCOMPARE(made({{accent}, {letter}}), expected);
            QVERIFY(made({{accent, 1}, {letter, 1}}).startsWith(expected));
        }
        // In table order, too.
        const int row = QString::fromLatin1(QTest::currentDataTag()).mid(4).toInt();
        const AccentRow& inTable = accentTable().at(row - 1);
        QCOMPARE(inTable.accentKey, accent);
        QCOMPARE(inTable.letterKey, letter);
        QCOMPARE(inTable.shiftRequired, shift);
        QCOMPARE(int(inTable.character.unicode()), character);
    }

    // Pins the count the tags run to, so a row added or removed fails here as well as in the order
    // check.
    void tableHas55Rows() { QCOMPARE(accentTable().size(), 55); }

    void sequences_data()
    {
        QTest::addColumn<QList<Press>>("presses");
        QTest::addColumn<QString>("result");
        const QString aAcute = QString::fromUtf8("\u00e1"),
                      capitalAAcute = QString::fromUtf8("\u00c1");
        // 'A' is 65, the same code as the letter key, so char literals stand for letter keys.
        QTest::newRow("F2 a") << QList<Press>{{F2}, {'A'}} << aAcute;
        // Shift held from the start: the letter makes its small and capital forms together.
        QTest::newRow("Shift held, F2, A")
            << QList<Press>{{ShiftKey, 1}, {F2, 1}, {'A', 1}} << aAcute + capitalAAcute;
        // Shift pressed between the accent key and the letter leaves the letter making nothing.
        QTest::newRow("F2, then Shift, then A: plain")
            << QList<Press>{{F2}, {ShiftKey, 1}, {'A', 1}} << "";
        // A repeated accent key still applies; a different second one replaces the first, as the
        // next row shows.
        QTest::newRow("F2 F2 a") << QList<Press>{{F2}, {F2}, {'A'}} << aAcute;
        QTest::newRow("F2 F3 a") << QList<Press>{{F2}, {F3}, {'A'}} << QString::fromUtf8("\u00e0");
        // F7 has no row for key 69, so nothing is made.
        QTest::newRow("F7 e: no row") << QList<Press>{{F7}, {'E'}} << "";
        // Rows 52 and 53 need Shift, so a plain 1 after F6 makes nothing.
        QTest::newRow("F6 1 without Shift") << QList<Press>{{F6}, {49}} << "";
        QTest::newRow("F6 Shift+1")
            << QList<Press>{{F6, 1}, {49, 1}} << QString::fromUtf8("\u00a1");
        QTest::newRow("F6 Shift+/")
            << QList<Press>{{F6, 1}, {191, 1}} << QString::fromUtf8("\u00bf");
        QTest::newRow("F6 s") << QList<Press>{{F6}, {'S'}} << QString::fromUtf8("\u00df");
        // Row 51 has no Shift partner, so Shift+S still makes the small form alone.
        QTest::newRow("F6 Shift+S: small sharp s")
            << QList<Press>{{F6, 1}, {'S', 1}} << QString::fromUtf8("\u00df");
        // Ctrl (2) and Shift+Ctrl (3) both give the plain character, never the capital.
        QTest::newRow("Ctrl with the letter: the small one")
            << QList<Press>{{F5}, {'U', 2}} << QString::fromUtf8("\u00fc");
        QTest::newRow("Shift+Ctrl with the letter: the small one")
            << QList<Press>{{F5, 1}, {'U', 3}} << QString::fromUtf8("\u00fc");
        // Only the key right after an accent key makes a character; the repeated A makes nothing.
        QTest::newRow("key repeat after F2") << QList<Press>{{F2}, {'A'}, {'A'}} << "";
        QTest::newRow("the first key of the run") << QList<Press>{{'A'}} << "";
    }

    void sequences()
    {
        QFETCH(QList<Press>, presses);
        QTEST(made(presses), "result");
    }

    void keyCodes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<int>("code");
        // Where a scan code is given it decides, so a Cyrillic letter on scan code 41 gives 70 and
        // any symbol on the key of 1 gives 49. With scan code 0 the Qt key is mapped itself. Keys
        // the rules don't use, such as Backspace, give 0.
        QTest::newRow("a") << int(Qt::Key_A) << 38u << 65;
        QTest::newRow("z, no scan code") << int(Qt::Key_Z) << 0u << 90;
        QTest::newRow("F2") << int(Qt::Key_F2) << 68u << 113;
        QTest::newRow("F7") << int(Qt::Key_F7) << 73u << 118;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << 50u << 16;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << 37u << 17;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << 64u << 18;
        QTest::newRow("1") << int(Qt::Key_1) << 10u << 49;
        QTest::newRow("! on the key of 1") << int(Qt::Key_Exclam) << 10u << 49;
        QTest::newRow("! without scan code") << int(Qt::Key_Exclam) << 0u << 49;
        QTest::newRow("& on the key of 1 (French layout)") << int(Qt::Key_Ampersand) << 10u << 49;
        QTest::newRow("?") << int(Qt::Key_Question) << 61u << 191;
        QTest::newRow("/ without scan code") << int(Qt::Key_Slash) << 0u << 191;
        QTest::newRow("a Cyrillic letter on the key of F") << 0x0430 << 41u << 70;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 22u << 0;
    }

    void keyCodes()
    {
        QFETCH(int, qtKey);
        QFETCH(uint, scanCode);
        QTEST(keyCodeOf(qtKey, scanCode), "code");
    }

    void shiftStates()
    {
        // The states add up, Shift 1, Ctrl 2, Alt 4, and other modifiers are dropped, so
        // Shift|Alt|Keypad is 5.
        QCOMPARE(shiftStateOf(Qt::NoModifier), 0);
        QCOMPARE(shiftStateOf(Qt::ShiftModifier), 1);
        QCOMPARE(shiftStateOf(Qt::ControlModifier), 2);
        QCOMPARE(shiftStateOf(Qt::AltModifier), 4);
        QCOMPARE(shiftStateOf(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
    }

    // The README and the help show the same table, and it is the one the
    // keys follow.
    void documentedTablesAreTheKeyTable_data()
    {
        // row captures one table row from its first cell up to the last separator; separator
        // splits that capture into cells.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QRegularExpression>("row");
        QTest::addColumn<QString>("separator");
        // Markdown rows look like "| F2 | … |"; the group starts at F, so the leading "| " and the
        // trailing '|' fall outside.
        QTest::newRow("README") << QStringLiteral("README.md")
                                << QRegularExpression(QStringLiteral("^\\| (F[2-7] \\|.*)\\|$"),
                                                      QRegularExpression::MultilineOption)
                                << QStringLiteral("|");
        // Help rows are one <tr> per line; the group stops before the last "</td>", so splitting
        // at "</td><td>" yields clean cells.
        QTest::newRow("help") << QStringLiteral("resources/help/Lexiprobe2.HLP")
                              << QRegularExpression(
                                     QStringLiteral("<tr><td>(F[2-7]</td>.*)</td></tr>"))
                              << QStringLiteral("</td><td>");
    }

    void documentedTablesAreTheKeyTable()
    {
        QFETCH(QString, document);
        QFETCH(QRegularExpression, row);
        QFETCH(QString, separator);
        const QString text = readSource(document.toUtf8().constData());
        QVERIFY2(!text.isEmpty(), qPrintable(document));
        QStringList expected;
        // The expected rows come from accentTable, not from a written copy, so both documents must
        // match the table the keys follow.
        for (const DocRow& r : documentedTable())
            expected << QStringList{r.accentKey, r.keys, r.plain, r.shifted}.join(QLatin1Char('|'));
        // Order counts: a document must list its rows as documentedTable does.
        QCOMPARE(tableRows(text, row, separator), expected);
    }
};

// None of these tests needs a QApplication object.
QTEST_APPLESS_MAIN(TestAccentKeys)
#include "tst_accentkeys.moc"
