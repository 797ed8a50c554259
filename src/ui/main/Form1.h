#pragma once

#include <QMainWindow>

class PictureBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class WindowButtons;

#include "Control.h"
#include "ui/toolkit/Ticker.h"

// The main window: every control of every mode, created once with its name,
// caption, font and colour and its design state. It holds no behaviour; the
// controllers of the modes connect to it.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // `tickers` makes Timer1; tests pass tickers that tick only when told.
    explicit Form1(const TickerFactory& tickers = qtTickers(), QWidget* parent = nullptr);

    // The area the controls are placed in: the window below its menu bar.
    QWidget* clientArea() const { return m_client; }

    // The buttons, by caption and the mode that shows them.
    QPushButton* Command1;  // Exit: leaves the program (idle)
    QPushButton* Command2;  // Sort: sorts the list by the foreign word (enter)
    QPushButton* Command3;  // Learn: starts learn mode (idle)
    QPushButton* Command4;  // Load: opens a word file (idle)
    QPushButton* Command5;  // Save: writes the list to its file (idle)
    QPushButton* Command6;  // Save As: writes the list to a file chosen (idle)
    QPushButton* Command7;  // Save Priority: writes the words of one priority (idle)
    QPushButton* Command8;  // Enter: starts enter mode (idle)
    QPushButton* Command9;  // Question: opens the Question dialog (idle)
    QPushButton* Command10; // Statistics: the words per priority (idle)
    QPushButton* Command11; // Time - n / Break - n: starts and pauses the slide show (learn)
    QPushButton* Command12; // OK: leaves enter mode for idle (enter)
    QPushButton* Command13; // OK: stores the word added (add)
    QPushButton* Command14; // Cancel: gives up the word added (add)
    QPushButton* Command16; // Add: starts add mode (enter)
    QPushButton* Command17; // Exit: leaves learn mode (learn)
    QPushButton* Command19; // OK: stores the correction (correct)
    QPushButton* Command20; // Cancel: gives up the correction (correct)
    QPushButton* Command21; // Exit: ends the question run, keeping its changes (question)
    QPushButton* Command22; // Cancel: ends the question run, dropping its changes (question)
    QPushButton* Command23; // Ask: asks the next word (question)
    QPushButton* Command24; // Mix: puts the list in a random order (enter)
    QPushButton* Command25; // Delete: deletes the entry shown (enter)
    QPushButton* Command26; // New: starts an empty list (idle)
    QPushButton* Command27; // OK: judges the answer typed (question)
    QPushButton* Command31; // Correct: starts correct mode on the entry shown (enter)

    // The entry boxes, in record order, and the answer box.
    QLineEdit* Text1;      // foreign word
    QLineEdit* Text2;      // first translation
    QLineEdit* Text3;      // second translation
    QLineEdit* Text4;      // third translation
    QLineEdit* Text5;      // fourth translation
    QLineEdit* Text6;      // fifth translation
    QPlainTextEdit* Text7; // phrases and information, several lines
    QLineEdit* Text8;      // the answer typed in question mode ("Suggestion")

    QLabel* Label2;  // right answers so far (question)
    QLabel* Label3;  // wrong answers so far (question)
    QLabel* Label6;  // "Fourth Translation:", caption of Text5
    QLabel* Label7;  // "Fifth Translation:", caption of Text6
    QLabel* Label8;  // "Phrases and Information:", caption of Text7
    QLabel* Label9;  // "Third Translation:", caption of Text4
    QLabel* Label10; // "Second Translation:", caption of Text3
    QLabel* Label11; // "First Translation:", caption of Text2
    QLabel* Label12; // "Foreign Word:", caption of Text1
    QLabel* Label13; // "Suggestion:", caption of Text8 (question)
    QLabel* Label14; // "Number: n of m" (enter, add, learn) or the words left (question)

    QScrollBar* HScroll1; // the position in the list or the selection (enter, learn)
    QScrollBar* HScroll2; // the slide show's seconds a word, 1 to 30 (learn)

    PictureBox* Image1; // unlocks the entry judged for correction (question)
    PictureBox* Image2; // stores the correction (question)
    PictureBox* Image3; // the lightning bolt of a wrong answer (question)
    PictureBox* Image4; // the tick of a right answer (question)
    PictureBox* Image5; // the program's banner at the top (every mode)

    Ticker* Timer1; // the slide show's tick (learn)

    QMenu *File, *Priority, *Help;
    // Added to the File menu: Load, Save and Save As stand for their
    // buttons, Open Recent lists the last word files, Import and Export read
    // and write other programs' lists, Word List shows the whole list and
    // Languages names the languages of its words.
    QAction *Load, *Save, *SaveAs, *Import, *Export, *WordList, *Languages;
    QMenu* Recent;
    QAction *New, *Exit, *Priority1, *Priority2, *Priority3, *Priority4, *Priority5, *AllPriorities,
        *Contents, *Sep, *About;

    WindowButtons* buttons; // the window's default and cancel buttons

    QList<QPushButton*> allButtons() const;
    QList<QWidget*> entryBoxes() const; // Text1..Text7 in record order
    QList<QLabel*> allLabels() const;
    QList<QAction*> priorityItems() const; // Priority1..Priority5

    // Every control placed on the window (buttons, text boxes, labels, scroll
    // bars and pictures) in the order of `Control`, and one of them by its handle.
    QList<QWidget*> controls() const;
    QWidget* control(Control control) const { return m_controls[indexOf(control)]; }

private:
    // Each names its control by the objectName of `Control` and registers it.
    QPushButton* makeButton(Control control, const QString& caption);
    QLabel* makeLabel(Control control, const QString& caption);
    QLineEdit* makeLineEdit(Control control, const QString& accessibleName);
    PictureBox* makePicture(Control control, const QString& resource, const QString& role);
    QScrollBar* makeScrollBar(Control control, const QString& accessibleName);
    template <typename Widget> Widget* place(Control control, Widget* widget);
    void createMenus();

    QWidget* m_client;
    std::array<QWidget*, controlCount> m_controls{};
};
