#include "Form2.h"

#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/OptionButtons.h"
#include "ui/toolkit/Twips.h"
#include "ui/toolkit/WindowFlags.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Screen readers name a control by its caption, without the mnemonic mark.
template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    control->setAccessibleName(QString(control->text()).remove(QLatin1Char('&')));
    return control;
}

} // namespace

Form2::Form2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("form2"));
    setWindowTitle(QStringLiteral("Question"));
    setWindowFlags(fixedDialogFlags());
    keepNormalState(*this);
    // The small dialog font the positions were made for; where it is
    // missing, the nearest metric-compatible one.
    QFont small;
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    small.setPointSizeF(8.25);
    setFont(small);

    const double dpi = logicalDpiY();
    auto px = [dpi](double twips) { return Twips::toWholePixels(twips, dpi); };
    // A caption that the font makes wider than its place widens the control
    // rather than being cut.
    auto place = [&px](QWidget* control, double left, double top, double width, double height) {
        control->setGeometry(px(left), px(top), std::max(px(width), control->sizeHint().width()),
                             px(height));
    };
    // A frame grows to hold its widened options, as far as `limit` allows.
    auto enclose = [&px](QGroupBox* frame, const QList<QRadioButton*>& options, int limit) {
        int right = frame->width();
        for (const QRadioButton* option : options)
            right = std::max(right, option->geometry().right() + 1 + px(120));
        frame->resize(std::min(right, limit - frame->x()), frame->height());
    };

    // Created column by column, so Tab goes down the left column, then down
    // the right one.
    Frame2 = new QGroupBox(QStringLiteral("Priority to Question"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(Frame2->title());
    Frame2->setGeometry(px(240), px(240), px(1575), px(4215));
    auto priority = [this](const char* name, const QString& caption) {
        return named(new QRadioButton(caption, Frame2), name);
    };
    Option5 = priority("Option5", QStringLiteral("Priority 1"));
    Option4 = priority("Option4", QStringLiteral("Priority 2"));
    Option6 = priority("Option6", QStringLiteral("Priority 3"));
    Option3 = priority("Option3", QStringLiteral("Priority 4"));
    Option7 = priority("Option7", QStringLiteral("Priority 5"));
    Option13 = priority("Option13", QStringLiteral("All Priorities"));
    for (int p = 1; p <= 6; ++p)
        place(priorityOption(p), 360, 600 * p, 1095, 495);

    Frame1 = new QGroupBox(QStringLiteral("Language of Question"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(Frame1->title());
    Frame1->setGeometry(px(2160), px(240), px(2175), px(2175));
    Option1 = named(new QRadioButton(QStringLiteral("Foreign Language"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Native Language"), Frame1), "Option2");
    place(Option1, 360, 480, 1695, 495);
    place(Option2, 360, 1200, 1695, 495);
    // The left frame may take the gap between the two, the right one the
    // dialog's margin.
    enclose(Frame2, priorityOptions(), Frame1->x() - px(120));
    enclose(Frame1, {Option1, Option2}, px(designWidth - 240));
    Option1->setChecked(true);

    Check1 = named(new QCheckBox(QStringLiteral("Mix Vocabulary"), this), "Check1");
    place(Check1, 2520, 2640, 1455, 375);
    Check1->setChecked(true);

    Command22 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command22");
    Command22->setGeometry(px(3120), px(3240), px(1215), px(495));
    Command29 = named(new QPushButton(QStringLiteral("&OK"), this), "Command29");
    Command29->setGeometry(px(3120), px(3960), px(1215), px(495));
    Command29->setDefault(true);                                       // Enter
    connect(Command22, &QPushButton::clicked, this, &QDialog::reject); // Esc as well
}

QList<QRadioButton*> Form2::priorityOptions() const
{
    return {Option5, Option4, Option6, Option3, Option7, Option13};
}

QRadioButton* Form2::priorityOption(int priority) const
{
    return priority >= 1 && priority <= 6 ? priorityOptions()[priority - 1] : nullptr;
}

int Form2::selectedPriority() const
{
    return selectedPlace(priorityOptions());
}

void Form2::selectPriority(int priority)
{
    selectOnly(priorityOptions(), priorityOption(priority));
}

int Form2::selectedLanguage() const
{
    return Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
}
