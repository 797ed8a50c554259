#include "QuestionMode.h"

#include "Form2.h"
#include "MistakePanel.h"
#include "TrainingFaces.h"
#include "commands/Census.h"
#include "model/AppState.h"
#include "rules/ListEdits.h"
#include "rules/PrioritySelection.h"
#include "rules/Questioning.h"
#include "ui/main/EntryBoxes.h"
#include "ui/main/Form1.h"
#include "ui/main/MainWindowSizer.h"
#include "ui/main/ModeOwner.h"
#include "ui/toolkit/AutoSizeLabel.h"
#include "ui/toolkit/ModalDialog.h"
#include "ui/toolkit/PictureBox.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/WindowButtons.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyleHints>
#include <QToolTip>

#include <algorithm>

namespace {

// The counts' meanings, as a screen reader reads them with the counts.
const QString rightAnswers = QStringLiteral("Right answers");
const QString wrongAnswers = QStringLiteral("Wrong answers");

const QString lenientJudgingKey = QStringLiteral("Question/lenientJudging");

const QString lenientJudging = QStringLiteral("Lenient judging");

// How much of each text the locked boxes of a run show: more than a box
// can show at once (the phrases box shows many lines, and keeps more), yet
// little enough to lay out at once in any script. Laying out tens of
// thousands of characters of emoji or Arabic in a one-line box keeps the
// window waiting for seconds.
constexpr int lockedBoxGraphemes = 500;
constexpr int lockedPhrasesGraphemes = 4000;

WordEntry excerptOf(const WordEntry& entry)
{
    WordEntry shown = entry;
    for (int field = 0; field < 6; ++field)
        shown.text(field) = leadingExcerpt(entry.text(field), lockedBoxGraphemes);
    shown.phrases = leadingExcerpt(entry.phrases, lockedPhrasesGraphemes);
    return shown;
}

// A count as its label shows it: empty while there is none.
QString countText(int count)
{
    return count > 0 ? QString::number(count) : QString();
}

} // namespace

QuestionController::QuestionController(const WindowContext& window)
    : QObject(&window.form), m_form(window.form), m_state(window.state), m_dialogs(window.dialogs),
      m_sizer(window.sizer), m_modes(window.modes),
      m_mistake(new MistakePanel(window.form, window.sizer)),
      m_lenientMarker(new QLabel(window.form.clientArea()))
{
    m_lenientMarker->setObjectName(QStringLiteral("LenientJudging"));
    m_lenientMarker->setAccessibleName(lenientJudging);
    m_lenientMarker->setToolTip(
        QStringLiteral("Case and accents do not count, nor blanks at either end of the answer"));
    m_lenientMarker->hide();
    // Placed as it is shown, and again with the window while it is: the
    // italic caption font it measures is not needed before.
    connect(&m_sizer, &MainWindowSizer::laidOut, this, [this] {
        if (!m_lenientMarker->isHidden())
            placeLenientMarker();
    });

    m_modes.setFace(Mode::Asking, askingFace(m_run));
    m_modes.setFace(Mode::Answering, answeringFace(m_run));
    m_modes.setFace(Mode::Amending, amendingFace(m_run));
    connect(m_form.Command9, &QPushButton::clicked, this, &QuestionController::openQuestionDialog);
    connect(m_form.Command23, &QPushButton::clicked, this, &QuestionController::ask);
    connect(m_form.Command27, &QPushButton::clicked, this, &QuestionController::confirmAnswer);
    connect(m_form.Command21, &QPushButton::clicked, this, &QuestionController::exitRun);
    connect(m_form.Command22, &QPushButton::clicked, this, &QuestionController::cancelRun);
    connect(m_form.Image1, &PictureBox::doubleClicked, this, &QuestionController::unlockCorrection);
    connect(m_form.Image2, &PictureBox::doubleClicked, this, &QuestionController::storeCorrection);
    connect(m_form.buttons, &WindowButtons::escapeWithoutCancel, this,
            &QuestionController::giveUpCorrection);
    connect(m_mistake->countAsRight, &QPushButton::clicked, this,
            &QuestionController::countLastAnswerAsRight);
    // The mistake belongs to the run's asking faces; every other mode goes
    // without it.
    connect(&m_modes, &ModeOwner::modeChanged, this, [this](Mode mode) {
        if (mode != Mode::Asking && mode != Mode::Amending)
            m_mistake->hide();
        showLenientMarker(mode);
        steadyCaretForLongAnswers();
    });
    connect(m_form.Text8, &QLineEdit::textChanged, this,
            &QuestionController::steadyCaretForLongAnswers);

    // The pictures have keys too, named where the pointer rests on them.
    auto* unlock = new QShortcut(QKeySequence(unlockKey), &m_form);
    connect(unlock, &QShortcut::activated, this, &QuestionController::unlockCorrection);
    auto* store = new QShortcut(QKeySequence(storeKey), &m_form);
    connect(store, &QShortcut::activated, this, &QuestionController::storeCorrection);
    m_form.Image1->setToolTip(
        QStringLiteral("Correct the entry just answered: double-click here or press F8"));
    m_form.Image2->setToolTip(
        QStringLiteral("Store the correction: double-click here or press F9"));
}

Form2* QuestionController::openQuestionDialog()
{
    if (!hasWords(m_state))
        return nullptr;
    const PriorityCensus census = takeCensus(m_state, m_dialogs);
    auto* dialog = new Form2(&m_form);
    m_sizer.placeDialog(*dialog, Form2::designWidth, Form2::designHeight);
    dialog->Frame2->enableWithWords(census);
    dialog->Option1->setChecked(true);
    dialog->Lenient->setChecked(lenientJudgingRemembered());
    // The highest priority that has words; "Priority 1", though disabled,
    // when no word has a priority from 1 to 5.
    const int selected = startPriority(census);
    dialog->Frame2->selectPriority(selected);
    // The keyboard starts on the selected priority, where the arrows choose
    // another, and its frame shows it.
    QRadioButton* first = dialog->Frame2->option(selected);
    (first->isEnabled() ? first : dialog->Option13)->setFocus(Qt::TabFocusReason);
    dialog->setAttribute(Qt::WA_KeyboardFocusChange);
    connect(dialog->Command29, &QPushButton::clicked, this,
            [this, dialog] { acceptQuestionDialog(*dialog); });
    showModal(*dialog, m_form);
    return dialog;
}

void QuestionController::acceptQuestionDialog(Form2& dialog)
{
    if (dialog.Check1->isChecked())
        if (m_state.wordCount() > 2) {
            BusyPointer busy(m_dialogs);
            mixWords(m_state, m_random());
        }
    clearEntryBoxes(m_form);
    const bool lenient = dialog.Lenient->isChecked();
    programSettings()->setValue(lenientJudgingKey, lenient);
    m_run = startQuestionRun(m_state, static_cast<AnswerLanguage>(dialog.selectedLanguage()),
                             dialog.Frame2->selectedPriority(),
                             lenient ? Judging::Lenient : Judging::Exact);
    dialog.accept();

    showCounts(); // none yet: both empty
    setLabelText(m_form.Label14, QString());
    m_form.Text8->clear();
    m_modes.switchTo(Mode::Asking); // Ask is disabled when no word is to be asked
}

bool QuestionController::lenientJudgingRemembered()
{
    return programSettings()->value(lenientJudgingKey, false).toBool();
}

// The marker stands through the faces of a lenient run, and never outside one.
void QuestionController::showLenientMarker(Mode mode)
{
    const bool inRun = mode == Mode::Asking || mode == Mode::Answering || mode == Mode::Amending;
    if (!inRun || m_run.judging != Judging::Lenient) {
        m_lenientMarker->hide();
        return;
    }
    placeLenientMarker();
    m_lenientMarker->show();
}

// A line above the answer box's caption, in its font, from the box's left
// edge to the window's right one: the column keeps that band free in every
// face of a run, whatever the window's size. Elided, with the whole text in
// the tool tip, should a large font not fit.
void QuestionController::placeLenientMarker()
{
    const QLabel* caption = m_form.Label13;
    QFont font = caption->font();
    font.setItalic(true);
    m_lenientMarker->setFont(font);
    m_lenientMarker->setPalette(caption->palette()); // the captions' colours
    const QFontMetrics metrics(font);
    const int left = m_form.Text8->x();
    const int width = std::max(0, m_form.clientArea()->width() - left - metrics.averageCharWidth());
    const int gap = std::max(1, metrics.height() / 4);
    const int top = std::max(0, caption->y() - gap - metrics.height());
    m_lenientMarker->setGeometry(left, top, width, metrics.height());
    m_lenientMarker->setText(metrics.elidedText(lenientJudging, Qt::ElideRight, width));
}

// Each blink of the caret draws the answer box again, and a box holding
// tens of thousands of characters of emoji or Arabic measures them all each
// time: a core kept busy while the user only reads. Above this length the
// caret stands still while an answer is typed, and blinks again after.
constexpr qsizetype longAnswer = 2000;

QuestionController::~QuestionController()
{
    if (m_caretFlashTime >= 0) // the blink is the whole program's
        QGuiApplication::styleHints()->setCursorFlashTime(m_caretFlashTime);
}

void QuestionController::steadyCaretForLongAnswers()
{
    const bool steady =
        m_modes.current() == Mode::Answering && m_form.Text8->text().size() > longAnswer;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (steady && m_caretFlashTime < 0) {
        m_caretFlashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else if (!steady && m_caretFlashTime >= 0) {
        hints->setCursorFlashTime(m_caretFlashTime);
        m_caretFlashTime = -1;
    }
}

void QuestionController::showWordsLeft()
{
    setLabelText(m_form.Label14, wordsLeftText(m_run.wordsLeft));
}

void QuestionController::showCounts()
{
    setCountText(m_form.Label2, rightAnswers, countText(m_run.rightCount));
    setCountText(m_form.Label3, wrongAnswers, countText(m_run.wrongCount));
}

// Every switch of the run's faces: the face's own Tab order, and after it
// the mistake's button while it is shown.
void QuestionController::switchTo(Mode mode)
{
    m_modes.switchTo(mode);
    m_mistake->followInTabOrder(m_form.Command21);
}

void QuestionController::ask()
{
    const Mode mode = m_modes.current();
    if ((mode != Mode::Asking && mode != Mode::Amending) || !canAsk(m_run))
        return;
    m_mistake->hide(); // the next word: the last answer stands as judged
    const int position = askNext(m_state, m_run);
    // Edits not stored by now are dropped with the boxes.
    if (position == 0) {
        clearEntryBoxes(m_form);
        switchTo(Mode::Asking);
        showWordsLeft();
        return;
    }
    switchTo(Mode::Answering);
    showWordsLeft();
    const WordEntry& entry = entryAt(m_run.words, position);
    if (m_run.language == AnswerLanguage::Foreign) {
        const QList<QWidget*> boxes = m_form.entryBoxes();
        const QString* translations[] = {&entry.translation1, &entry.translation2,
                                         &entry.translation3, &entry.translation4,
                                         &entry.translation5};
        for (int i = 0; i < 5; ++i)
            static_cast<QLineEdit*>(boxes[i + 1])
                ->setText(leadingExcerpt(*translations[i], lockedBoxGraphemes));
    } else {
        m_form.Text1->setText(leadingExcerpt(entry.foreign, lockedBoxGraphemes));
    }
}

void QuestionController::confirmAnswer()
{
    if (m_modes.current() != Mode::Answering)
        return;
    const Judgement judged = judgeAnswer(m_run, m_form.Text8->text());
    m_mistake->show(lastMistake(m_run)); // nothing to show after a right answer
    switchTo(Mode::Asking);
    showCounts();
    // The whole entry, as it stands after the judgement; the answer stays.
    // The boxes are locked until a correction, which shows the texts whole.
    putEntryTexts(m_form, excerptOf(entryAt(m_run.words, judged.position)));
    if (m_run.lastAnswer.size() > lockedBoxGraphemes)
        m_form.Text8->setText(leadingExcerpt(m_run.lastAnswer, lockedBoxGraphemes));
}

void QuestionController::countLastAnswerAsRight()
{
    const Mode mode = m_modes.current();
    if ((mode != Mode::Asking && mode != Mode::Amending) || !countAsRight(m_run))
        return;
    const bool hadFocus = m_mistake->countAsRight->hasFocus();
    m_mistake->hide();
    showCounts();
    m_modes.refresh(); // the tick for the lightning bolt
    if (hadFocus)
        m_modes.giveFocus();
}

void QuestionController::unlockCorrection()
{
    const WordEntry* judged = judgedEntry(m_run);
    if (m_modes.current() != Mode::Asking || !judged)
        return;
    if (excerptOf(*judged) != *judged)
        putEntryTexts(m_form, *judged); // the texts whole, to be corrected
    switchTo(Mode::Amending);
}

void QuestionController::storeCorrection()
{
    const WordEntry* judged = judgedEntry(m_run);
    if (m_modes.current() != Mode::Amending || !judged)
        return;
    const WordEntry shown = *judged;
    correctJudgedEntry(m_run, entryTexts(m_form, &shown));
    // The mistake on display is measured against the corrected texts.
    if (m_mistake->isShown())
        m_mistake->show(lastMistake(m_run));
    QToolTip::showText(m_form.Image2->mapToGlobal(QPoint(0, m_form.Image2->height())),
                       QStringLiteral("The correction is stored."), m_form.Image2, {}, 3000);
}

void QuestionController::giveUpCorrection()
{
    if (m_modes.current() != Mode::Amending)
        return;
    // The boxes show the entry as it was last stored, locked again.
    if (const WordEntry* judged = judgedEntry(m_run))
        putEntryTexts(m_form, excerptOf(*judged));
    switchTo(Mode::Asking);
}

void QuestionController::exitRun()
{
    keepQuestionRun(m_state, m_run);
    endRun();
}

void QuestionController::cancelRun()
{
    endRun(); // the run's changes go with it
}

void QuestionController::endRun()
{
    m_run = QuestionRun{};
    m_mistake->hide();
    showCounts();
    m_form.Text8->clear();
    m_modes.switchTo(Mode::Idle);
}
