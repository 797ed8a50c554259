/*
 * Shows the list's languages as one editable combo box per row: the foreign word, then each
 * translation. Each box is filled from the current languages, and the text first shown in each row
 * is kept in m_shown. languages() starts from the current set and replaces only the rows whose
 * text now differs from what was shown. A row left alone keeps its language exactly as it was,
 * even where languageFromText could not rebuild it.
 */
#include "LanguagesDialog.h"

#include "NormalState.h"
#include "rules/LanguageCatalogue.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Row 0 is the foreign word and row n is translation n-1, so row 3 gives translations[2]. The row
// must be within the translations held.
Language& languageOf(ListLanguages& languages, int row)
{
    return row == 0 ? languages.foreign : languages.translations[size_t(row - 1)];
}

QComboBox* languageBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // A name typed in stays a text of the box, not a new item of the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    // The width follows a minimum of 28 characters rather than the longest label in the list.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(28);
    // Each item shows the language's label and carries its code as item data.
    for (const KnownLanguage& language : knownLanguages())
        box->addItem(language.label(), language.code);
    // "deutsch" finds "German (Deutsch)", as "ger" does.
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Matches anywhere in the label, without regard to case.
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return box;
}

} // namespace

LanguagesDialog::LanguagesDialog(const ListLanguages& current, QWidget* parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("Languages"));
    setWindowTitle(QStringLiteral("Languages"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("The languages of the list's words. Choose a language or type its name; "
                       "leave a box empty for a language that is not known.\nLexiprobe keeps "
                       "them with the word file's name in its settings: the word file does not "
                       "change."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    static const char* const captions[rows] = {"&Foreign word:",  "Translation &1:",
                                               "Translation &2:", "Translation &3:",
                                               "Translation &4:", "Translation &5:"};
    static const char* const names[rows] = {"ForeignLanguage",      "Translation1Language",
                                            "Translation2Language", "Translation3Language",
                                            "Translation4Language", "Translation5Language"};
    for (int row = 0; row < rows; ++row) {
        QComboBox* box = languageBox(this);
        box->setObjectName(QLatin1String(names[row]));
        auto* label = new QLabel(QString::fromUtf8(captions[row]), this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        // Kept so that languages() can tell which rows were left alone.
        m_shown[size_t(row)] = languageText(languageOf(m_current, row));
        // findText gives -1 for a text that is no known label, which leaves no item selected;
        // setEditText then still shows the text.
        box->setCurrentIndex(box->findText(m_shown[size_t(row)]));
        box->setEditText(m_shown[size_t(row)]);
        m_boxes[size_t(row)] = box;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fixes the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_boxes[0]->setFocus();
    keepNormalState(*this);
}

ListLanguages LanguagesDialog::languages() const
{
    // Copying the current set first is what lets unchanged rows come back untouched.
    ListLanguages chosen = m_current;
    for (int row = 0; row < rows; ++row) {
        const QString text = m_boxes[size_t(row)]->currentText();
        // Left as it was, a language keeps what it had, a name of its own
        // and a locale Qt does not know among it.
        if (text != m_shown[size_t(row)])
            languageOf(chosen, row) = languageFromText(text);
    }
    return chosen;
}
