#pragma once

#include "model/AppState.h"
#include "ui/editing/Editing.h"
#include "ui/files/FileController.h"
#include "ui/files/ImportExportController.h"
#include "ui/main/Form1.h"
#include "ui/main/MainController.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/main/OpenList.h"
#include "ui/main/WindowContext.h"
#include "ui/toolkit/Ticker.h"
#include "ui/training/LearnMode.h"
#include "ui/training/QuestionMode.h"
#include "ui/wordlist/WordListWindow.h"

#include <QString>

#include <optional>

// What the program talks to the user through: Qt's dialogs, help viewer and
// timers when it runs, the recording ones in tests.
struct ProgramSeams {
    Dialogs& dialogs;
    UiServices& ui;
    TickerFactory tickers = qtTickers();
};

// The whole program: the open list, the main window with the owner of its
// modes, every controller, the word list window, and the connections between
// them. main() builds one and starts it; the tests of how the parts work
// together build the same one on recording seams.
class Program {
public:
    explicit Program(const ProgramSeams& seams);

    // Runs the start-up: the notice, then the saves that were cut off, then
    // the file named on the command line (a word file is loaded, another
    // program's file imported).
    void start(const std::optional<QString>& file);

    AppState state;
    Form1 form;
    MainWindowSizer sizer{form};
    ModeOwner modes{form, state};
    OpenList list{state};
    WindowContext window;
    MainController main;
    FileController files{window};
    ImportExportController imports{window, files};
    Editing editing{window};
    LearnController learn{window};
    QuestionController question{window};
    WordListWindow wordList;

private:
    void connectWordList();
};
