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

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7,
        *Command8, *Command9, *Command10, *Command11, *Command12, *Command13, *Command14,
        *Command16, *Command17, *Command19, *Command20, *Command21, *Command22, *Command23,
        *Command24, *Command25, *Command26, *Command27, *Command31;

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QPlainTextEdit* Text7;
    QLineEdit* Text8;

    QLabel *Label2, *Label3, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label12,
        *Label13, *Label14;

    QScrollBar *HScroll1, *HScroll2;
    PictureBox *Image1, *Image2, *Image3, *Image4, *Image5;
    Ticker* Timer1;

    QMenu *File, *Priority, *Help;
    // Added to the File menu: Load, Save and Save As stand for their
    // buttons, Open Recent lists the last word files, Import and Export read
    // and write other programs' lists, and Word List shows the whole list.
    QAction *Load, *Save, *SaveAs, *Import, *Export, *WordList;
    QMenu* Recent;
    QAction *New, *Exit, *Priority1, *Priority2, *Priority3, *Priority4, *Priority5, *AllPriorities,
        *Contents, *Sep, *About;

    WindowButtons* buttons; // the window's default and cancel buttons

    QList<QPushButton*> allButtons() const;
    QList<QWidget*> entryBoxes() const; // Text1..Text7 in record order
    QList<QLabel*> allLabels() const;
    QList<QAction*> priorityItems() const; // Priority1..Priority5

    // Every control placed on the window (buttons, text boxes, labels, scroll
    // bars and pictures), and one of them by its name; nullptr for a name
    // that is none.
    QList<QWidget*> controls() const;
    QWidget* control(const QString& name) const;

private:
    QPushButton* makeButton(const char* name, const QString& caption);
    QLabel* makeLabel(const char* name, const QString& caption);
    QLineEdit* makeLineEdit(const char* name, const QString& accessibleName);
    PictureBox* makePicture(const char* name, const QString& resource, const QString& role);
    QScrollBar* makeScrollBar(const char* name, const QString& accessibleName);
    void createMenus();

    QWidget* m_client;
};
