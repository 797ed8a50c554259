/*
 * Builds the main window. Every control is made by a make helper that routes through place, so
 * each widget gets the object name of its Control and a slot in m_controls at indexOf(control).
 * control() and controls() read that array back. The constructor then sets the design state: which
 * buttons are hidden or disabled, entry boxes hidden and read-only, captions tied to boxes, and
 * scroll ranges. It also starts Timer1 and builds the menus last, because some menu items are tied
 * to buttons that must already exist.
 */
#include "Form1.h"

#include "Version.h"
#include "ui/toolkit/BlackBackground.h"
#include "ui/toolkit/ButtonItem.h"
#include "ui/toolkit/FilteredBoxes.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/ForwardScrollBar.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/TextDirection.h"
#include "ui/toolkit/WindowButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Where a font is missing, the nearest metric-compatible one is taken.
QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSizeF(14.25);
    return font;
}

QFont textBoxFont()
{
    QFont font = sansSerifFont(9.75);
    font.setBold(true);
    return font;
}

QFont buttonFont()
{
    // Buttons share the text boxes' family and size and differ only in weight, so changing
    // textBoxFont changes both.
    QFont font = textBoxFont();
    font.setBold(false);
    return font;
}

} // namespace

// m_client is made in the initializer because every make helper parents its widget to it.
Form1::Form1(const TickerFactory& tickers, QWidget* parent)
    : QMainWindow(parent), m_client(new QWidget(this))
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(programTitle() + QLatin1Char(':'));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    m_client->setObjectName(QStringLiteral("clientArea"));
    setBlackBackground(*m_client);
    setCentralWidget(m_client);

    // Made before the buttons and set up only once all of them exist, at the two calls below.
    buttons = new WindowButtons(this);

    Command1 = makeButton(Control::Command1, QStringLiteral("E&xit"));
    Command2 = makeButton(Control::Command2, QStringLiteral("&Sort"));
    Command3 = makeButton(Control::Command3, QStringLiteral("&Learn"));
    Command4 = makeButton(Control::Command4, QStringLiteral("&Load"));
    Command5 = makeButton(Control::Command5, QStringLiteral("&Save"));
    Command6 = makeButton(Control::Command6, QStringLiteral("Save &As"));
    Command7 = makeButton(Control::Command7, QStringLiteral("Save &Priority"));
    Command8 = makeButton(Control::Command8, QStringLiteral("&Enter"));
    Command9 = makeButton(Control::Command9, QStringLiteral("&Question"));
    Command10 = makeButton(Control::Command10, QStringLiteral("&Statistics"));
    Command11 = makeButton(Control::Command11, QStringLiteral("&Time - 5"));
    Command12 = makeButton(Control::Command12, QStringLiteral("&OK"));
    Command13 = makeButton(Control::Command13, QStringLiteral("&OK"));
    Command14 = makeButton(Control::Command14, QStringLiteral("&Cancel"));
    Command16 = makeButton(Control::Command16, QStringLiteral("&Add"));
    Command17 = makeButton(Control::Command17, QStringLiteral("&Exit"));
    Command19 = makeButton(Control::Command19, QStringLiteral("&OK"));
    Command20 = makeButton(Control::Command20, QStringLiteral("&Cancel"));
    Command21 = makeButton(Control::Command21, QStringLiteral("&Exit"));
    Command22 = makeButton(Control::Command22, QStringLiteral("&Cancel"));
    Command23 = makeButton(Control::Command23, QStringLiteral("&Ask"));
    Command24 = makeButton(Control::Command24, QStringLiteral("&Mix"));
    Command25 = makeButton(Control::Command25, QStringLiteral("&Delete"));
    Command26 = makeButton(Control::Command26, QStringLiteral("&New"));
    Command27 = makeButton(Control::Command27, QStringLiteral("&OK"));
    Command31 = makeButton(Control::Command31, QStringLiteral("C&orrect"));

    // Design state: the idle buttons visible, the rest hidden; the commands
    // that need words disabled.
    for (QPushButton* hidden :
         {Command2, Command12, Command13, Command14, Command16, Command17, Command19, Command20,
          Command21, Command22, Command23, Command24, Command25, Command27, Command31})
        hidden->hide();
    for (QPushButton* disabled :
         {Command3, Command5, Command6, Command7, Command9, Command10, Command11, Command26})
        disabled->setEnabled(false);
    // Esc goes to Command1 and Enter to Command13, which is still hidden at this point. Because
    // makeButton turns autoDefault off, a button does not take Enter just by getting the focus.
    buttons->setCancelButton(Command1);
    buttons->setDefaultButton(Command13);

    // Each accessible name matches its caption label, so the box reads the same as the caption
    // shown beside it.
    Text1 = makeLineEdit(Control::Text1, QStringLiteral("Foreign Word"));
    Text2 = makeLineEdit(Control::Text2, QStringLiteral("First Translation"));
    Text3 = makeLineEdit(Control::Text3, QStringLiteral("Second Translation"));
    Text4 = makeLineEdit(Control::Text4, QStringLiteral("Third Translation"));
    Text5 = makeLineEdit(Control::Text5, QStringLiteral("Fourth Translation"));
    Text6 = makeLineEdit(Control::Text6, QStringLiteral("Fifth Translation"));
    // Text7 is a plain-text edit, not a line edit, so it skips makeLineEdit. It gets the same font
    // and its accessibility texts by hand.
    Text7 = place(Control::Text7, new FilteredPlainTextEdit(m_client));
    Text7->setFont(textBoxFont());
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setAccessibleName(QStringLiteral("Phrases and Information"));
    Text7->setAccessibleDescription(QStringLiteral("Ctrl+Enter starts a new line"));
    // Tab moves the focus on instead of typing a tab character into the phrases.
    Text7->setTabChangesFocus(true);
    alignToTextDirection(*Text7);
    // Text8 is not among entryBoxes(), so the loop below leaves it editable; it is only hidden.
    Text8 = makeLineEdit(Control::Text8, QStringLiteral("Suggestion"));
    // The cast filters out Text7, which is not a QLineEdit, so it is made read-only separately
    // just after the loop.
    for (QWidget* box : entryBoxes()) {
        box->hide();
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(true);
    }
    Text7->setReadOnly(true);
    Text8->hide();

    // The two answer counters start with no text; makeLabel hides every label.
    Label2 = makeLabel(Control::Label2, QString());
    Label3 = makeLabel(Control::Label3, QString());
    Label6 = makeLabel(Control::Label6, QStringLiteral("Fourth Translation:"));
    Label7 = makeLabel(Control::Label7, QStringLiteral("Fifth Translation:"));
    Label8 = makeLabel(Control::Label8, QStringLiteral("Phrases and Information:"));
    Label9 = makeLabel(Control::Label9, QStringLiteral("Third Translation:"));
    Label10 = makeLabel(Control::Label10, QStringLiteral("Second Translation:"));
    Label11 = makeLabel(Control::Label11, QStringLiteral("First Translation:"));
    Label12 = makeLabel(Control::Label12, QStringLiteral("Foreign Word:"));
    Label13 = makeLabel(Control::Label13, QStringLiteral("Suggestion:"));
    Label14 = makeLabel(Control::Label14, QStringLiteral("Number: "));
    Label2->setAccessibleName(QStringLiteral("Right answers"));
    Label3->setAccessibleName(QStringLiteral("Wrong answers"));
    // Both lists hold seven entries in record order and are paired index by index: Label12 with
    // Text1 through Label8 with Text7. Reordering either list attaches a caption to the wrong box.
    const QList<QWidget*> boxes = entryBoxes();
    const QList<QLabel*> captions{Label12, Label11, Label10, Label9, Label6, Label7, Label8};
    for (int i = 0; i < captions.size(); ++i)
        captions[i]->setBuddy(boxes[i]);
    Label13->setBuddy(Text8);

    HScroll1 = makeScrollBar(Control::HScroll1, QStringLiteral("Number"));
    // The number bar starts with the single position 0.
    HScroll1->setRange(0, 0);
    HScroll1->setPageStep(10);
    HScroll2 = makeScrollBar(Control::HScroll2, QStringLiteral("Seconds"));
    // Seconds run from 1 to 30 and start at 5. A page step of 10 moves 5 to 15, and 25 to the end
    // value 30.
    HScroll2->setRange(1, 30);
    HScroll2->setValue(5);
    HScroll2->setPageStep(10);

    Image1 = makePicture(Control::Image1, QStringLiteral(":/pictures/unlock.svg"),
                         QStringLiteral("Unlock correction"));
    Image2 = makePicture(Control::Image2, QStringLiteral(":/pictures/store.svg"),
                         QStringLiteral("Store correction"));
    Image3 = makePicture(Control::Image3, QStringLiteral(":/pictures/wrong.svg"),
                         QStringLiteral("Wrong"));
    Image4 = makePicture(Control::Image4, QStringLiteral(":/pictures/right.svg"),
                         QStringLiteral("Right"));
    Image5 = makePicture(Control::Image5, QStringLiteral(":/pictures/banner.svg"),
                         QStringLiteral("Lexiprobe"));
    // Image5, the banner, is left out, so it is the only picture shown at start.
    for (PictureBox* hidden : {Image1, Image2, Image3, Image4})
        hidden->hide();

    // The factory gets the window as its argument. The ticker is set to 2000 ms and started at
    // once, so it ticks every two seconds from construction on.
    Timer1 = tickers(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->start();

    // Must come after the buttons: the ButtonItems in createMenus refer to Command4 to Command6.
    createMenus();
}

// The one place a control is registered. The slot comes from indexOf, so placing the same Control
// twice overwrites the earlier widget. The concrete type is returned so callers keep it.
template <typename Widget> Widget* Form1::place(Control control, Widget* widget)
{
    widget->setObjectName(controlName(control));
    m_controls[indexOf(control)] = widget;
    return widget;
}

QPushButton* Form1::makeButton(Control control, const QString& caption)
{
    auto* button = place(control, new QPushButton(caption, m_client));
    button->setFont(buttonFont());
    // With autoDefault off, a focused button is not made the default button, which leaves the
    // choice of Enter's button to WindowButtons.
    button->setAutoDefault(false);
    return button;
}

QLabel* Form1::makeLabel(Control control, const QString& caption)
{
    auto* label = place(control, new QLabel(caption, m_client));
    label->setFont(labelFont());
    // The label paints no background, so the black client area shows behind the red text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(red);
    // Plain text only, so a caption or count is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Sized to its first caption; Label2 and Label3 start empty and get only the smallest size
    // here.
    label->adjustSize();
    label->hide();
    return label;
}

QLineEdit* Form1::makeLineEdit(Control control, const QString& accessibleName)
{
    // A FilteredLineEdit is made, but it is handed back as a QLineEdit.
    QLineEdit* edit = place(control, new FilteredLineEdit(m_client));
    edit->setFont(textBoxFont());
    edit->setAccessibleName(accessibleName);
    return edit;
}

PictureBox* Form1::makePicture(Control control, const QString& resource, const QString& role)
{
    auto* picture = place(control, new PictureBox(resource, m_client));
    picture->setAccessibleName(role);
    return picture;
}

QScrollBar* Form1::makeScrollBar(Control control, const QString& accessibleName)
{
    QScrollBar* bar = place(control, new ForwardScrollBar(m_client));
    bar->setAccessibleName(accessibleName);
    // Both scroll bars start hidden, like the labels.
    bar->hide();
    return bar;
}

void Form1::createMenus()
{
    // Each item gets the given object name, so it can be found by name like the controls.
    auto action = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };

    File = menuBar()->addMenu(QStringLiteral("&File"));
    File->setObjectName(QStringLiteral("File"));
    New = action(File, "New", QStringLiteral("&New"));
    Load = action(File, "Load", QStringLiteral("&Load…"));
    // The recent-files submenu starts empty here.
    Recent = File->addMenu(QStringLiteral("Open &Recent"));
    Recent->setObjectName(QStringLiteral("Recent"));
    Save = action(File, "Save", QStringLiteral("&Save"));
    SaveAs = action(File, "SaveAs", QStringLiteral("Save &As…"));
    File->addSeparator();
    Import = action(File, "Import", QStringLiteral("&Import…"));
    Export = action(File, "Export", QStringLiteral("&Export…"));
    File->addSeparator();
    WordList = action(File, "WordList", QStringLiteral("&Word List…"));
    Languages = action(File, "Languages", QStringLiteral("Lan&guages…"));
    File->addSeparator();
    Exit = action(File, "Exit", QStringLiteral("E&xit"));
    // The keys every desktop program has. Each works exactly while its item
    // is enabled, and the items follow the buttons they stand for.
    New->setShortcut(QKeySequence::New);
    Load->setShortcut(QKeySequence::Open);
    Save->setShortcut(QKeySequence::Save);
    SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    WordList->setShortcut(QKeySequence::Find);
    Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Only Load, Save and Save As are tied to buttons here. New and Exit get shortcuts but no
    // ButtonItem.
    new ButtonItem(Load, Command4);
    new ButtonItem(Save, Command5);
    new ButtonItem(SaveAs, Command6);

    Priority = menuBar()->addMenu(QStringLiteral("&Priority"));
    Priority->setObjectName(QStringLiteral("Priority"));
    Priority1 = action(Priority, "Priority1", QStringLiteral("Priority &1"));
    Priority2 = action(Priority, "Priority2", QStringLiteral("Priority &2"));
    Priority3 = action(Priority, "Priority3", QStringLiteral("Priority &3"));
    Priority4 = action(Priority, "Priority4", QStringLiteral("Priority &4"));
    Priority5 = action(Priority, "Priority5", QStringLiteral("Priority &5"));
    AllPriorities = action(Priority, "AllPriorities", QStringLiteral("&All Priorities"));
    // The five priority items start checkable and disabled. AllPriorities is checkable too but is
    // not in priorityItems(), so it stays enabled.
    for (QAction* item : priorityItems()) {
        item->setCheckable(true);
        item->setEnabled(false);
    }
    AllPriorities->setCheckable(true);

    Help = menuBar()->addMenu(QStringLiteral("&Help"));
    Help->setObjectName(QStringLiteral("Help"));
    Contents = action(Help, "Contents", QStringLiteral("&Contents"));
    // With an application-wide context, F1 works from any active window of the program, not only
    // the main one.
    Contents->setShortcut(QKeySequence(Qt::Key_F1));
    Contents->setShortcutContext(Qt::ApplicationShortcut);
    Sep = Help->addSeparator();
    Sep->setObjectName(QStringLiteral("Sep"));
    About = action(Help, "About", QStringLiteral("&About"));

    // The menu bar keeps the Alt key of a hidden menu, so the hidden
    // "&Priority" menu would make Alt+P ambiguous with "Save &Priority": a
    // menu's title carries its mnemonic only while the menu is shown.
    for (QMenu* menu : {File, Priority, Help}) {
        // The ampersand title and its plain form are captured once. A menu hidden and shown again
        // gets back exactly "&Priority" after showing "Priority" while hidden. The menus start
        // shown, so they start with their mnemonics.
        const QString title = menu->title();
        const QString plain = QString(title).remove(QLatin1Char('&'));
        connect(menu->menuAction(), &QAction::visibleChanged, menu, [menu, title, plain] {
            menu->setTitle(menu->menuAction()->isVisible() ? title : plain);
        });
    }
}

QList<QPushButton*> Form1::allButtons() const
{
    // The same 26 buttons the constructor makes; numbers 15, 18 and 28 to 30 do not exist. A new
    // button must be added here as well.
    return {Command1,  Command2,  Command3,  Command4,  Command5,  Command6,  Command7,
            Command8,  Command9,  Command10, Command11, Command12, Command13, Command14,
            Command16, Command17, Command19, Command20, Command21, Command22, Command23,
            Command24, Command25, Command26, Command27, Command31};
}

QList<QWidget*> Form1::entryBoxes() const
{
    // Same record order as the caption list in the constructor and the box list in EntryBoxes.cpp.
    return {Text1, Text2, Text3, Text4, Text5, Text6, Text7};
}

QList<QLabel*> Form1::allLabels() const
{
    return {Label2,  Label3,  Label6,  Label7,  Label8, Label9,
            Label10, Label11, Label12, Label13, Label14};
}

QList<QAction*> Form1::priorityItems() const
{
    return {Priority1, Priority2, Priority3, Priority4, Priority5};
}

QList<QWidget*> Form1::controls() const
{
    // The array starts zeroed, so a Control that was never placed comes back as a null entry.
    return {m_controls.begin(), m_controls.end()};
}
