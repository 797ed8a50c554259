#include "Form2.h"

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/NormalState.h"
#include "ui/toolkit/PriorityOptions.h"
#include "ui/toolkit/Twips.h"
#include "ui/toolkit/WindowFlags.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Screen readers name a control by its caption, without the mnemonic mark.
template <typename Widget> Widget* named(Widget* control, const char* name)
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
    setFont(sansSerifFont(8.25)); // the small dialog font the positions were made for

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
    Frame2 = new PriorityOptions(
        QStringLiteral("Priority to Question"),
        {"Option5", "Option4", "Option6", "Option3", "Option7", "Option13"}, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(px(240), px(240), px(1575), px(4215));
    Option5 = Frame2->option(1);
    Option4 = Frame2->option(2);
    Option6 = Frame2->option(3);
    Option3 = Frame2->option(4);
    Option7 = Frame2->option(5);
    Option13 = Frame2->option(6);
    for (int p = 1; p <= 6; ++p)
        place(Frame2->option(p), 360, 600 * p, 1095, 495);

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
    enclose(Frame2, Frame2->options(), Frame1->x() - px(120));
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

    // Across the dialog below the frames, last in Tab order as on screen.
    // The caption takes two lines; a reader hears it as one.
    Lenient =
        new QCheckBox(QStringLiteral("&Ignore case, accents and\nblanks around the answer"), this);
    Lenient->setObjectName(QStringLiteral("Lenient"));
    Lenient->setAccessibleName(QStringLiteral("Ignore case, accents and blanks around the answer"));
    Lenient->setToolTip(QStringLiteral("Off: the answer must match exactly"));
    place(Lenient, 240, 4560, 4095, 480);
}

int Form2::selectedLanguage() const
{
    return Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
}
