#pragma once

#include "ui/toolkit/PriorityOptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The Question dialog: the language the answers are given in, the priority
// of the words asked (or all of them) and whether the list is mixed first.
// Each opening starts from its design state: "Foreign Language" selected,
// "Mix Vocabulary" checked. Below the frames, a row for lenient judging,
// which the program remembers between openings.
class Form2 : public QDialog {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

    static constexpr double designWidth = 4600; // twips
    // 5000 for the frames and buttons, and a row below for lenient judging.
    static constexpr double designHeight = 5600;

    PriorityOptions* Frame2; // priorities 1..5, and 6 for all of them
    QGroupBox* Frame1;
    QRadioButton *Option5, *Option4, *Option6, *Option3, *Option7, *Option13;
    QRadioButton *Option1, *Option2;
    QCheckBox* Check1;
    QCheckBox* Lenient; // ignore case, accents and blanks around the answer
    QPushButton *Command22, *Command29;

    // 1 for "Foreign Language", 2 for "Native Language", 0 for neither.
    int selectedLanguage() const;
};
