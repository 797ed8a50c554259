#include "Form5.h"

#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/OptionButtons.h"
#include "ui/toolkit/WindowFlags.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Form5::Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Priorities"));
    setWindowFlags(fixedDialogFlags());
    keepNormalState(*this);

    Frame3 = new QGroupBox(QStringLiteral("Priority to Save"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto makeOption = [this](const char* name, const QString& caption) {
        auto* option = new QRadioButton(caption, Frame3);
        option->setObjectName(QLatin1String(name));
        return option;
    };
    Option10 = makeOption("Option10", QStringLiteral("Priority 1"));
    Option11 = makeOption("Option11", QStringLiteral("Priority 2"));
    Option9 = makeOption("Option9", QStringLiteral("Priority 3"));
    Option12 = makeOption("Option12", QStringLiteral("Priority 4"));
    Option8 = makeOption("Option8", QStringLiteral("Priority 5"));
    Option10->setChecked(true);
    auto* options = new QVBoxLayout(Frame3);
    for (int p = 1; p <= 5; ++p)
        options->addWidget(option(p));

    Command29 = new QPushButton(QStringLiteral("&OK"), this);
    Command29->setObjectName(QStringLiteral("Command29"));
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

QList<QRadioButton*> Form5::options() const
{
    return {Option10, Option11, Option9, Option12, Option8};
}

QRadioButton* Form5::option(int priority) const
{
    return priority >= 1 && priority <= 5 ? options()[priority - 1] : nullptr;
}

int Form5::selectedPriority() const
{
    return selectedPlace(options());
}

void Form5::selectPriority(int priority)
{
    selectOnly(options(), option(priority));
}
