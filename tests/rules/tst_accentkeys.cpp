#include "model/AppState.h"
#include "rules/AccentKeys.h"
#include "rules/KeyCodes.h"

#include <QTest>

namespace {

struct Press {
    int key;
    int shift = 0;
};

// What the last of `presses` makes, from the start of a run.
QString made(const QList<Press>& presses)
{
    AppState state;
    QList<QChar> last;
    for (const Press& p : presses)
        last = recordKeyDown(state, p.key, p.shift);
    return QString(last.constData(), last.size());
}

constexpr int F2 = 113, F3 = 114, F5 = 116, F6 = 117, F7 = 118, ShiftKey = 16;

} // namespace

Q_DECLARE_METATYPE(QList<Press>)

class TestAccentKeys : public QObject {
    Q_OBJECT

private slots:
    // Every row: plain it makes its character alone; with Shift a row that
    // has a capital partner makes the small one, then the capital.
    void everyRow()
    {
        const QList<AccentRow>& table = accentTable();
        QCOMPARE(table.size(), 55);
        for (qsizetype i = 0; i < table.size(); ++i) {
            const AccentRow& row = table[i];
            const QString shifted = made({{row.accentKey, 1}, {row.letterKey, 1}});
            const QString plain = made({{row.accentKey}, {row.letterKey}});
            if (row.shiftRequired) {
                QVERIFY2(shifted.endsWith(row.character), qPrintable(QString::number(i + 1)));
                QVERIFY2(!plain.contains(row.character), qPrintable(QString::number(i + 1)));
            } else {
                QCOMPARE(plain, QString(row.character));
                QVERIFY2(shifted.startsWith(row.character), qPrintable(QString::number(i + 1)));
            }
        }
    }

    void sequences_data()
    {
        QTest::addColumn<QList<Press>>("presses");
        QTest::addColumn<QString>("result");
        const QString aAcute = QString::fromUtf8("\u00e1"), capitalAAcute = QString::fromUtf8("\u00c1");
        QTest::newRow("F2 a") << QList<Press>{{F2}, {'A'}} << aAcute;
        QTest::newRow("Shift held, F2, A") << QList<Press>{{ShiftKey, 1}, {F2, 1}, {'A', 1}} << aAcute + capitalAAcute;
        QTest::newRow("F2, then Shift, then A: plain") << QList<Press>{{F2}, {ShiftKey, 1}, {'A', 1}} << "";
        QTest::newRow("Caps Lock, no Shift") << QList<Press>{{F2}, {'A', 0}} << aAcute;
        QTest::newRow("F2 F2 a") << QList<Press>{{F2}, {F2}, {'A'}} << aAcute;
        QTest::newRow("F2 F3 a") << QList<Press>{{F2}, {F3}, {'A'}} << QString::fromUtf8("\u00e0");
        QTest::newRow("F7 e: no row") << QList<Press>{{F7}, {'E'}} << "";
        QTest::newRow("F6 1 without Shift") << QList<Press>{{F6}, {49}} << "";
        QTest::newRow("F6 Shift+1") << QList<Press>{{F6, 1}, {49, 1}} << QString::fromUtf8("\u00a1");
        QTest::newRow("F6 Shift+/") << QList<Press>{{F6, 1}, {191, 1}} << QString::fromUtf8("\u00bf");
        QTest::newRow("F6 s") << QList<Press>{{F6}, {'S'}} << QString::fromUtf8("\u00df");
        QTest::newRow("F6 Shift+S: small sharp s") << QList<Press>{{F6, 1}, {'S', 1}} << QString::fromUtf8("\u00df");
        QTest::newRow("Ctrl with the letter: the small one") << QList<Press>{{F5}, {'U', 2}} << QString::fromUtf8("\u00fc");
        QTest::newRow("Shift+Ctrl with the letter: the small one")
            << QList<Press>{{F5, 1}, {'U', 3}} << QString::fromUtf8("\u00fc");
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
        QCOMPARE(shiftStateOf(Qt::NoModifier), 0);
        QCOMPARE(shiftStateOf(Qt::ShiftModifier), 1);
        QCOMPARE(shiftStateOf(Qt::ControlModifier), 2);
        QCOMPARE(shiftStateOf(Qt::AltModifier), 4);
        QCOMPARE(shiftStateOf(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
    }
};

QTEST_APPLESS_MAIN(TestAccentKeys)
#include "tst_accentkeys.moc"
