/*
 * Declares the Priorities dialog, with its design size in twips for the caller to scale, and its
 * options and buttons for the code that shows it.
 */
#pragma once

#include "ui/toolkit/PriorityOptions.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

// The Priorities dialog: which priority Save Priority writes.
class Form5 : public QDialog {
    Q_OBJECT

public:
    explicit Form5(QWidget* parent = nullptr);

    static constexpr double designWidth = 3375; // twips
    static constexpr double designHeight = 4500;

    PriorityOptions* Frame3;
    QRadioButton *Option10, *Option11, *Option9, *Option12, *Option8;
    QPushButton* Command29;
    QPushButton* Command22;
};
