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

    // The option of priority 1..5.
    QRadioButton* option(int priority) const;
    // The priority of the selected option, 0 when none is selected.
    int selectedPriority() const;
    // Selects the option of `priority` alone; 0 selects none.
    void selectPriority(int priority);
};
