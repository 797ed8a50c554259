/*
 * Builds the Priorities dialog: a frame of five priority radio buttons stacked in a column, with
 * OK and Cancel beneath. Cancel rejects the dialog here, while OK only becomes the default button.
 * The window that shows the dialog connects OK to its own accept step, which saves and then
 * accepts.
 */
#include "Form5.h"

#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/PriorityOptions.h"
#include "ui/toolkit/WindowFlags.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Form5::Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Priorities"));
    setWindowFlags(fixedDialogFlags());
    keepNormalState(*this);

    // The names follow priorities 1 to 5, so option(n) is priority n's button.
    Frame3 = new PriorityOptions(QStringLiteral("Priority to Save"),
                                 {"Option10", "Option11", "Option9", "Option12", "Option8"}, this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Option10 = Frame3->option(1);
    Option11 = Frame3->option(2);
    Option9 = Frame3->option(3);
    Option12 = Frame3->option(4);
    Option8 = Frame3->option(5);
    // Priority 1 is checked until a caller selects another.
    Option10->setChecked(true);
    auto* options = new QVBoxLayout(Frame3);
    for (QRadioButton* option : Frame3->options())
        options->addWidget(option);

    Command29 = new QPushButton(QStringLiteral("&OK"), this);
    Command29->setObjectName(QStringLiteral("Command29"));
    // As the default button, OK is what Enter presses.
    Command29->setDefault(true);
    Command22 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command22->setObjectName(QStringLiteral("Command22"));
    connect(Command22, &QPushButton::clicked, this, &QDialog::reject); // Esc as well

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command29);
    buttons->addWidget(Command22);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame3, 1);
    layout->addLayout(buttons);
}
