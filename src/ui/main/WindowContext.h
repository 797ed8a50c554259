#pragma once

struct AppState;
class Dialogs;
class Form1;
class MainWindowSizer;
class ModeOwner;
class OpenList;
class UiServices;

// What the controllers of the main window work with, made once where the
// program (or a test) builds the window; each controller takes what it needs.
struct WindowContext {
    Form1& form;
    AppState& state;
    Dialogs& dialogs; // message boxes, file dialogs, the busy pointer
    UiServices& ui;   // the help viewer and keystroke injection
    MainWindowSizer& sizer;
    ModeOwner& modes;
    OpenList& list; // says when the list and when its file change
};
