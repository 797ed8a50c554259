#pragma once

#include "ManualTicker.h"
#include "RecordingDialogs.h"
#include "RecordingUi.h"
#include "TestData.h"
#include "app/Program.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The recording seams, made before the program that uses them.
struct RecordingSeams {
    RecordingDialogs dialogs;
    RecordingUi ui;
    ManualTickers tickers;
};

// The program as main() builds it, on recording seams.
struct WholeProgram : RecordingSeams, Program {
    QTemporaryDir dir;

    WholeProgram() : Program({dialogs, ui, tickers.factory()}) {}
    void showWindow()
    {
        start(std::nullopt);
        main.endStartupNotice();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QString copyOf(const QString& fixture) { return copyFixture(fixture, dir.path()); }
    // The window shown with a copy of three.dat loaded.
    void startWithThree()
    {
        const QString three = copyOf(QStringLiteral("three.dat"));
        showWindow();
        dialogs.chosenFiles = {three};
        form.Load->trigger();
        QCOMPARE(state.wordCount(), 3);
    }
};
