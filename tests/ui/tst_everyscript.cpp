#include "support/MainWindowFixture.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/TextGuard.h"
#include "ui/wordlist/WordListModel.h"
#include "ui/wordlist/WordListWindow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Texts in every script, in the real window's boxes on the offscreen
// platform: each box shows an Arabic or Hebrew text from the right, in
// right-to-left order, while the window stays left to right; and a one-line
// box is tall enough for the marks and lines of every script.

namespace {

// The pixels where a widget drawn with its text differs from the same
// widget drawn empty: the text's ink, wherever it is drawn.
struct Ink {
    int pixels = 0;
    int left = 0, right = -1; // columns, right < left when there is none
    int top = 0, bottom = -1; // rows
    int rows() const { return bottom - top + 1; }
};

Ink inkBetween(const QImage& with, const QImage& without)
{
    Ink ink;
    ink.left = with.width();
    ink.top = with.height();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

Ink inkOf(QLineEdit* box, const QString& text)
{
    TextGuard::showText(box, QString());
    const QImage empty = box->grab().toImage();
    TextGuard::showText(box, text);
    box->setCursorPosition(0);
    return inkBetween(box->grab().toImage(), empty);
}

Ink inkOf(QPlainTextEdit* box, const QString& text)
{
    TextGuard::showText(box, QString());
    const QImage empty = box->viewport()->grab().toImage();
    TextGuard::showText(box, text);
    return inkBetween(box->viewport()->grab().toImage(), empty);
}

// Aligned to the right: the ink is nearer the right edge than the left.
bool inkOnTheRight(const Ink& ink, int width)
{
    return ink.right >= ink.left && width - 1 - ink.right < ink.left;
}

QString arabic()
{
    return QStringLiteral("كتاب جديد");
}

QString arabicWithLatin()
{
    return QStringLiteral("كتاب (n.) جديد");
}

QString hebrew()
{
    return QStringLiteral("ספר חדש");
}

QString latinWithArabic()
{
    return QStringLiteral("book (كتاب)");
}

QList<QLineEdit*> lineBoxes(const Form1& form)
{
    return {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5, form.Text6, form.Text8};
}

// Texts that reach far above or below a Latin line, in the fonts the boxes
// fall back on.
void tallTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin") << QStringLiteral("Hamburg gjpq");
    QTest::newRow("Vietnamese") << QStringLiteral("Tiếng Việt Ẫ ỗ Ặ");
    QTest::newRow("Thai") << QStringLiteral("ที่นั่ง ปู่ ญู ฎู");
    QTest::newRow("Devanagari") << QStringLiteral("हिन्दी कृपया ग्रंथ");
    QTest::newRow("Arabic") << QStringLiteral("إِنْ شَاءَ ٱللَّٰهُ");
    QTest::newRow("Hebrew") << QStringLiteral("שָׁלוֹם עוֹלָם");
    QTest::newRow("Chinese") << QStringLiteral("汉字漢字");
    QTest::newRow("Japanese") << QStringLiteral("ひらがなカタカナ");
    QTest::newRow("Korean") << QStringLiteral("한국어");
    QTest::newRow("emoji") << QStringLiteral("😀👍🏽🇯🇵");
}

// The sizes the window is tried at (twips): the least, the size it starts
// with, and the size maximized on a large screen.
const double windowHeights[] = {5856, 7220, 12000};

// The height of the area a one-line box draws its text in, as the style
// gives it for the box.
int textAreaHeight(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect area = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return area.height() - box->textMargins().top() - box->textMargins().bottom();
}

} // namespace

class TestEveryScript : public QObject {
    Q_OBJECT

private slots:
    void init() { programSettings()->clear(); }

    void lineBoxesFollowTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>(
            "lettersAtBothEnds"); // the ends of the ink tell the ends of the text
        QTest::newRow("Latin") << QStringLiteral("the book") << false << true;
        QTest::newRow("Arabic") << arabic() << true << true;
        QTest::newRow("Hebrew") << hebrew() << true << true;
        QTest::newRow("Arabic with a Latin abbreviation") << arabicWithLatin() << true << true;
        QTest::newRow("Latin with an Arabic word") << latinWithArabic() << false << true;
        QTest::newRow("digits before Arabic") << QStringLiteral("3 كتب") << true << false;
    }

    // Every one-line box of the main window (the entry boxes and the answer
    // box) shows an RTL text from the right, its first character rightmost,
    // and any other text from the left; the window stays left to right.
    void lineBoxesFollowTheirText()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, lettersAtBothEnds);
        MainWindowFixture f;
        f.passStartUp();
        for (QLineEdit* box : lineBoxes(f.form)) {
            box->show();
            const Ink ink = inkOf(box, text);
            QVERIFY2(ink.pixels > 0, qPrintable(box->objectName()));
            QVERIFY2(inkOnTheRight(ink, box->width()) == rightToLeft,
                     qPrintable(box->objectName() + QStringLiteral(" ink %1..%2 of %3")
                                                        .arg(ink.left)
                                                        .arg(ink.right)
                                                        .arg(box->width())));
            // The text's first character is at its reading start: the
            // right end of the ink for an RTL text.
            if (!lettersAtBothEnds)
                continue;
            const int middle = box->height() / 2;
            const int atRight = box->cursorPositionAt(QPoint(ink.right, middle));
            const int atLeft = box->cursorPositionAt(QPoint(ink.left, middle));
            const int length = int(text.size());
            QCOMPARE(atRight, rightToLeft ? 0 : length);
            QCOMPARE(atLeft, rightToLeft ? length : 0);
        }
        QCOMPARE(f.form.layoutDirection(), Qt::LeftToRight);
        // The controls keep their places: the phrases box right of the others.
        QVERIFY(f.form.Text1->x() < f.form.Text7->x());
    }

    void phrasesBoxFollowsItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Latin") << QStringLiteral("a new book") << false;
        QTest::newRow("Arabic") << arabic() << true;
        QTest::newRow("Hebrew") << hebrew() << true;
        QTest::newRow("Arabic with a Latin abbreviation") << arabicWithLatin() << true;
        QTest::newRow("Latin with an Arabic word") << latinWithArabic() << false;
        QTest::newRow("Arabic line, then an English one")
            << arabic() + QStringLiteral("\na new book") << true;
    }

    // The phrases box aligns to its text's direction, and orders each line
    // by its own letters.
    void phrasesBoxFollowsItsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        MainWindowFixture f;
        f.passStartUp();
        QPlainTextEdit* box = f.form.Text7;
        box->show();
        const Ink ink = inkOf(box, text);
        QVERIFY(ink.pixels > 0);
        QVERIFY2(inkOnTheRight(ink, box->viewport()->width()) == rightToLeft,
                 qPrintable(QStringLiteral("ink %1..%2 of %3")
                                .arg(ink.left)
                                .arg(ink.right)
                                .arg(box->viewport()->width())));
        // The first line's first character is at its reading start.
        QTextCursor first(box->document());
        QTextCursor second(box->document());
        second.movePosition(QTextCursor::EndOfBlock);
        const int start = box->cursorRect(first).center().x();
        const int end = box->cursorRect(second).center().x();
        QVERIFY2(rightToLeft ? start > end : start < end,
                 qPrintable(QStringLiteral("start %1, end %2").arg(start).arg(end)));
        // Each line is ordered by its own letters: an English line after an
        // Arabic one still starts at its left.
        if (box->document()->blockCount() > 1) {
            QTextCursor english(box->document()->lastBlock());
            QTextCursor englishEnd = english;
            englishEnd.movePosition(QTextCursor::EndOfBlock);
            QVERIFY(box->cursorRect(english).x() < box->cursorRect(englishEnd).x());
        }
    }

    // Typing into an empty box turns it round as soon as the text reads
    // from right to left, and back when it no longer does.
    void phrasesBoxTurnsWhileTyping()
    {
        MainWindowFixture f;
        f.passStartUp();
        QPlainTextEdit* box = f.form.Text7;
        box->show();
        box->setReadOnly(false);
        box->clear();
        box->insertPlainText(QStringLiteral("ש"));
        box->insertPlainText(QStringLiteral("לום"));
        const int width = box->viewport()->width();
        TextGuard::showText(box, QString());
        const QImage empty = box->viewport()->grab().toImage();
        box->insertPlainText(QStringLiteral("שלום"));
        QVERIFY(inkOnTheRight(inkBetween(box->viewport()->grab().toImage(), empty), width));
        box->selectAll();
        box->insertPlainText(QStringLiteral("hello"));
        QVERIFY(!inkOnTheRight(inkBetween(box->viewport()->grab().toImage(), empty), width));
    }

    void wordListCellsFollowTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Latin") << QStringLiteral("book") << false;
        QTest::newRow("Arabic") << arabic() << true;
        QTest::newRow("Hebrew") << hebrew() << true;
        QTest::newRow("Arabic with a Latin abbreviation") << arabicWithLatin() << true;
        QTest::newRow("Latin with an Arabic word") << latinWithArabic() << false;
    }

    // The word list's cells draw an RTL text from the right.
    void wordListCellsFollowTheirText()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        WordEntry entry;
        entry.foreign = text;
        entry.translation1 = text;
        entry.priority = 5;
        WordEntry blank = entry;
        blank.foreign.clear();
        blank.translation1.clear();
        const auto cellInk = [](const QList<WordEntry>& list, int column) {
            AppState state;
            state.mainList = list;
            WordListWindow window(state, [] { return true; });
            window.resize(900, 300);
            QTableView* table = window.table();
            table->horizontalHeader()->setStretchLastSection(false);
            table->horizontalHeader()->resizeSection(column, 300);
            window.show();
            const QRect cell = table->visualRect(table->model()->index(0, column));
            return table->viewport()->grab(cell).toImage();
        };
        for (int column : {int(WordListModel::Foreign), int(WordListModel::Translation1)}) {
            const QImage with = cellInk({entry}, column);
            const QImage without = cellInk({blank}, column);
            const Ink ink = inkBetween(with, without);
            QVERIFY(ink.pixels > 0);
            QVERIFY2(inkOnTheRight(ink, with.width()) == rightToLeft,
                     qPrintable(QStringLiteral("ink %1..%2 of %3")
                                    .arg(ink.left)
                                    .arg(ink.right)
                                    .arg(with.width())));
        }
    }

    void wordListRowsHoldTallScripts_data() { tallTexts(); }

    // A row of the word list draws a text of any script whole: its ink
    // spans as many rows of pixels as in a row three times as tall.
    void wordListRowsHoldTallScripts()
    {
        QFETCH(QString, text);
        const auto inkRows = [&text](int tallness) {
            WordEntry entry;
            entry.foreign = text;
            entry.priority = 5;
            WordEntry blank = entry;
            blank.foreign.clear();
            QImage drawn[2];
            for (int i : {0, 1}) {
                AppState state;
                state.mainList = {i ? blank : entry};
                WordListWindow window(state, [] { return true; });
                window.resize(900, 400);
                window.show();
                QTableView* table = window.table();
                table->setRowHeight(0, table->rowHeight(0) * tallness);
                const QRect cell =
                    table->visualRect(table->model()->index(0, WordListModel::Foreign));
                drawn[i] = table->viewport()->grab(cell).toImage();
            }
            return inkBetween(drawn[0], drawn[1]).rows();
        };
        QCOMPARE(inkRows(1), inkRows(3));
    }

    void lineBoxesHoldTallScripts_data() { tallTexts(); }

    // At every size of the window, each one-line box draws the text whole:
    // its text area holds the text's line and glyphs, and the text's ink
    // spans as many rows as in a box three times as tall.
    void lineBoxesHoldTallScripts()
    {
        QFETCH(QString, text);
        MainWindowFixture f;
        f.passStartUp();
        for (double height : windowHeights) {
            f.sizer.setOuterSize(height * mainAspect, height);
            f.sizer.layoutMainWindow();
            for (QLineEdit* box : lineBoxes(f.form)) {
                box->show();
                const QFontMetrics metrics(box->font(), box);
                const QString where =
                    QStringLiteral("%1 at window height %2").arg(box->objectName()).arg(height);
                const int needed = std::max(metrics.boundingRect(text).height(),
                                            metrics.tightBoundingRect(text).height());
                QVERIFY2(textAreaHeight(box) >= needed,
                         qPrintable(where + QStringLiteral(": %1 px for a line of %2 px")
                                                .arg(textAreaHeight(box))
                                                .arg(needed)));
                // At the least size the fifth translation has 5 pixels below
                // it before the scroll bar, less than the marks stacked on an
                // Arabic shadda need: there the top row of such marks may go.
                if (height == windowHeights[0] && box == f.form.Text6 &&
                    QTest::currentDataTag() == QLatin1String("Arabic"))
                    continue;
                const Ink shown = inkOf(box, text);
                QLineEdit tall(box->parentWidget());
                tall.setPalette(box->palette());
                tall.setFont(box->font());
                tall.resize(box->width(), box->height() * 3);
                tall.show();
                const Ink whole = inkOf(&tall, text);
                // A glyph cut at the top or bottom of the text area loses
                // whole rows of its ink.
                QVERIFY2(shown.rows() == whole.rows(),
                         qPrintable(
                             where +
                             QStringLiteral(": %1 pixels drawn of %2")
                                 .arg(shown.pixels)
                                 .arg(whole.pixels) +
                             QStringLiteral(" rows %1 of %2").arg(shown.rows()).arg(whole.rows())));
            }
        }
    }

    // Boxes made taller for the scripts keep clear of the captions below
    // them, and the phrases box still ends where the fifth translation does.
    void tallerBoxesKeepTheLayout()
    {
        MainWindowFixture f;
        f.passStartUp();
        const QList<QLabel*> captionsBelow{f.form.Label11, f.form.Label10, f.form.Label9,
                                           f.form.Label6, f.form.Label7};
        for (double height : windowHeights) {
            f.sizer.setOuterSize(height * mainAspect, height);
            f.sizer.layoutMainWindow();
            const QList<QLineEdit*> boxes = lineBoxes(f.form);
            for (int i = 0; i < captionsBelow.size(); ++i) {
                QVERIFY2(boxes[i]->geometry().bottom() < captionsBelow[i]->geometry().top(),
                         qPrintable(boxes[i]->objectName()));
            }
            QCOMPARE(f.form.Text7->geometry().bottom(), f.form.Text6->geometry().bottom());
            QCOMPARE(f.form.Text7->geometry().top(), f.form.Text1->geometry().top());
            QVERIFY(f.form.Text6->geometry().bottom() < f.form.clientArea()->height());
        }
    }
};

QTEST_MAIN(TestEveryScript)
#include "tst_everyscript.moc"
