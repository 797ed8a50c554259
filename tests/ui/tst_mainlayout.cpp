/*
 * Checks the layout arithmetic of computeMainLayout and placeDialog without building any widget.
 * Each case computes a MainLayout from a window width, height and WindowState, then reads single
 * ControlPlacement fields through value(). The expected figures follow the rules the layout keeps.
 * In the normal state the width comes from the height: 7220 high gives 7220 × 1.328 = 9588.16
 * wide. The height has a floor of 5856, and dialogs are centred on the main window.
 */
#include "ui/main/MainLayout.h"

#include <QTest>

namespace {

// Reads one optional field of a control's placement through a pointer to member. It returns -1
// when the control has no row or the field is empty, so a data row can expect an unset field as
// -1.
double value(const MainLayout& layout, Control control,
             std::optional<double> ControlPlacement::*member)
{
    const ControlPlacement* p = findPlacement(layout, control);
    return p && (p->*member) ? *(p->*member) : -1;
}

} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT

private slots:
    void startSize()
    {
        // The 9620 width is not kept: in the normal state the width is derived from the height,
        // 7220 × 1.328 = 9588.16.
        const MainLayout l = computeMainLayout(9620, 7220, WindowState::Normal);
        QCOMPARE(l.height, 7220.0);
        QVERIFY(qAbs(l.width - 9588.16) < 1e-9);
        const ControlPlacement* exit = findPlacement(l, Control::Command1);
        QVERIFY(exit);
        // Figures are compared as rounded hundredths. The left 8050.51 equals 9588.16 / 1.191 and
        // the top 5791.78 equals (7220 − 600) / 1.143, the same formulas
        // maximizedLaysOutFromItsOwnSize checks directly on its own size.
        QCOMPARE(qRound(*exit->left * 100), 805051);
        QCOMPARE(qRound(*exit->top * 100), 579178);
        QCOMPARE(qRound(*exit->width * 100), 119852);
        QCOMPARE(qRound(*exit->height * 100), 48823);
        QCOMPARE(qRound(*exit->fontSize * 1000), 9863);
        QCOMPARE(qRound(value(l, Control::Label12, &ControlPlacement::fontSize) * 1000), 13809);
    }

    void roundFiguresAtHeight7320_data()
    {
        QTest::addColumn<Control>("control");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fontSize");
        // -1 means the field must be unset, as value() reports: scroll bars get no font size and
        // the caption label gets no height.
        QTest::newRow("button") << Control::Command4 << 495.0 << 10.0;
        QTest::newRow("text box") << Control::Text3 << 375.0 << 10.0;
        QTest::newRow("answer box") << Control::Text8 << 375.0 << 10.0;
        QTest::newRow("scroll bar") << Control::HScroll1 << 255.0 << -1.0;
        QTest::newRow("seconds bar") << Control::HScroll2 << 255.0 << -1.0;
        QTest::newRow("caption label") << Control::Label8 << -1.0 << 14.0;
    }

    void roundFiguresAtHeight7320()
    {
        QFETCH(Control, control);
        QFETCH(double, height);
        QFETCH(double, fontSize);
        // Width 1 is passed because the normal state ignores it; at 7320 twips high the sizes come
        // out as round figures within the tolerances below.
        const MainLayout l = computeMainLayout(1, 7320, WindowState::Normal);
        QVERIFY(qAbs(value(l, control, &ControlPlacement::height) - height) < 0.01);
        QVERIFY(qAbs(value(l, control, &ControlPlacement::fontSize) - fontSize) < 0.001);
    }

    void phrasesBoxSpansTheEntryBoxes()
    {
        const MainLayout l = computeMainLayout(1, 7220, WindowState::Normal);
        // Both sides come from one computation, so exact equality is expected. The phrases box
        // starts at the first entry box's top and ends at the sixth's bottom.
        const double bottomOfText6 = value(l, Control::Text6, &ControlPlacement::top) +
                                     value(l, Control::Text6, &ControlPlacement::height);
        QCOMPARE(value(l, Control::Text7, &ControlPlacement::top) +
                     value(l, Control::Text7, &ControlPlacement::height),
                 bottomOfText6);
        QCOMPARE(value(l, Control::Text7, &ControlPlacement::top),
                 value(l, Control::Text1, &ControlPlacement::top));
    }

    // A one-line box that needs more height than the layout gives it grows
    // downwards, at its place, as far as the control below it leaves room (a
    // pixel above it); one that needs less keeps the layout's height. The
    // phrases box still ends where the fifth translation does.
    void lineBoxMinimum_data()
    {
        // The minimum is points × perPoint twips. 20 stays under the layout's height, 42 exceeds
        // it, and 200 reaches past the room to the next control.
        QTest::addColumn<double>("perPoint"); // the minimum's twips per point of font
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower than the layout's") << 20.0 << "layout";
        QTest::newRow("taller than the layout's") << 42.0 << "minimum";
        QTest::newRow("taller than the room below") << 200.0 << "room";
    }

    void lineBoxMinimum()
    {
        QFETCH(double, perPoint);
        QFETCH(QString, expected);
        const MainLayout plain = computeMainLayout(1, 7220, WindowState::Normal);
        // The fourth argument maps a font size in points to a minimum box height in twips; plain,
        // computed without it, is the reference.
        const MainLayout l = computeMainLayout(
            1, 7220, WindowState::Normal, [perPoint](double points) { return points * perPoint; });
        const std::pair<Control, Control> boxAndBelow[] = {{Control::Text1, Control::Label11},
                                                           {Control::Text5, Control::Label7},
                                                           {Control::Text6, Control::HScroll1}};
        for (const auto& [box, below] : boxAndBelow) {
            const double top = value(l, box, &ControlPlacement::top);
            // Growth never moves a box: in every case its top matches the plain layout.
            QCOMPARE(top, value(plain, box, &ControlPlacement::top));
            const double height = value(l, box, &ControlPlacement::height);
            if (expected == QLatin1String("layout"))
                QCOMPARE(height, value(plain, box, &ControlPlacement::height));
            else if (expected == QLatin1String("minimum"))
                QCOMPARE(height, value(l, box, &ControlPlacement::fontSize) * perPoint);
            else
                QCOMPARE(top + height + 15, value(l, below, &ControlPlacement::top));
        }
        QCOMPARE(value(l, Control::Text7, &ControlPlacement::top) +
                     value(l, Control::Text7, &ControlPlacement::height),
                 value(l, Control::Text6, &ControlPlacement::top) +
                     value(l, Control::Text6, &ControlPlacement::height));
        // Buttons do not take the minimum, so Command4 keeps the plain height.
        QCOMPARE(value(l, Control::Command4, &ControlPlacement::height),
                 value(plain, Control::Command4, &ControlPlacement::height));
    }

    void bannerIsCentred()
    {
        const MainLayout l = computeMainLayout(1, 7220, WindowState::Normal);
        const double left = value(l, Control::Image5, &ControlPlacement::left);
        const double width = value(l, Control::Image5, &ControlPlacement::width);
        // The banner's centre lies on the window's centre line, within rounding.
        QVERIFY(qAbs(left + width / 2 - l.width / 2) < 1e-9);
        QCOMPARE(value(l, Control::Image5, &ControlPlacement::top), 0.0);
    }

    void windowSizeRules_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<WindowState>("state");
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<double>("expectedHeight");
        QTest::addColumn<bool>("laidOut");
        QTest::newRow("dragged below the minimum")
            << 9000.0 << 4000.0 << WindowState::Normal << 7776.768 << 5856.0 << true;
        QTest::newRow("width alone is undone")
            << 15000.0 << 7220.0 << WindowState::Normal << 9588.16 << 7220.0 << true;
        QTest::newRow("height carries the width")
            << 9588.16 << 9000.0 << WindowState::Normal << 11952.0 << 9000.0 << true;
        QTest::newRow("maximized keeps its size")
            << 19200.0 << 4000.0 << WindowState::Maximized << 19200.0 << 4000.0 << true;
        QTest::newRow("minimized is not laid out")
            << 3000.0 << 400.0 << WindowState::Minimized << 3000.0 << 400.0 << false;
    }

    void windowSizeRules()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(WindowState, state);
        const MainLayout l = computeMainLayout(width, height, state);
        // QTEST compares against the named column without a QFETCH. The width needs a tolerance
        // instead, and the actual width is printed on failure.
        QTEST(l.height, "expectedHeight");
        QFETCH(double, expectedWidth);
        QVERIFY2(qAbs(l.width - expectedWidth) < 1e-6, qPrintable(QString::number(l.width)));
        QTEST(!l.controls.isEmpty(), "laidOut");
    }

    void maximizedLaysOutFromItsOwnSize()
    {
        const MainLayout l = computeMainLayout(19200, 14000, WindowState::Maximized);
        // A maximized window's controls scale from its own 19200 × 14000, not from a width derived
        // from its height.
        QCOMPARE(value(l, Control::Command1, &ControlPlacement::left), 19200 / 1.191);
        QCOMPARE(value(l, Control::Command1, &ControlPlacement::top), (14000 - 600) / 1.143);
    }

    void dialogsAreCentredOnTheMainWindowSize_data()
    {
        QTest::addColumn<double>("mainHeight");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("About at the minimum height")
            << 5856.0 << 4450.0 << 6000.0 << 5856 * 1.328 / 2 - 2225 << -72.0;
        QTest::newRow("Statistics at the start size")
            << 7220.0 << 2825.0 << 4500.0 << 9588.16 / 2 - 1412.5 << 3610.0 - 2250;
    }

    void dialogsAreCentredOnTheMainWindowSize()
    {
        QFETCH(double, mainHeight);
        QFETCH(double, width);
        QFETCH(double, height);
        // The main width is built from the height with mainAspect, as the layout does in the
        // normal state.
        const DialogPlacement p = placeDialog(mainHeight * mainAspect, mainHeight, width, height);
        QFETCH(double, left);
        QVERIFY(qAbs(p.left - left) < 1e-6);
        QTEST(p.top, "top");
        QCOMPARE(p.width, width);
        QCOMPARE(p.height, height);
    }
};

// No QApplication is created, since only arithmetic is tested.
QTEST_APPLESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
