#include "WordListWindow.h"

#include "CellEditors.h"
#include "WordListModel.h"
#include "ui/toolkit/Settings.h"
#include "ui/toolkit/TallScripts.h"
#include "ui/toolkit/TextDirection.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

WordListWindow::WordListWindow(AppState& state, std::function<bool()> mainWindowFree,
                               QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_words(new WordListModel(state, std::move(mainWindowFree), this)),
      m_filter(new WordListFilter(*m_words, this)), m_search(new QLineEdit(this)),
      m_count(new QLabel(this)), m_table(new QTableView(this)), m_cells(new CellEditors(m_table))
{
    setObjectName(QStringLiteral("WordList"));
    setWindowTitle(QStringLiteral("Word List - Lexiprobe 2.3"));

    auto* searchCaption = new QLabel(QStringLiteral("&Search:"), this);
    searchCaption->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("Search"));
    m_search->setAccessibleName(QStringLiteral("Search"));
    m_search->setAccessibleDescription(
        QStringLiteral("Shows the entries that hold this text in any field"));
    m_search->setPlaceholderText(QStringLiteral("Foreign word, translation or phrase"));
    m_search->installEventFilter(this);
    m_count->setObjectName(QStringLiteral("Count"));

    m_table->setObjectName(QStringLiteral("Words"));
    m_table->setAccessibleName(QStringLiteral("Words"));
    m_table->setItemDelegate(m_cells);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // F2 (the platform's edit key) or a double-click; typing does not start
    // an edit, so that a stray key never replaces a word.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    // The list's own order until a header is clicked.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->verticalHeader()->hide();
    // Rows of one height: no row is measured, so 32767 rows open at once.
    // Their height is set as the window is first shown (see showEvent).
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = m_table->horizontalHeader();
    header->setObjectName(QStringLiteral("Columns"));
    header->setAccessibleName(QStringLiteral("Columns"));
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setSortIndicatorShown(true);
    auto* top = new QHBoxLayout;
    top->addWidget(searchCaption);
    top->addWidget(m_search, 1);
    top->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter->setSearchText(text);
        showCount();
    });
    connect(m_table, &QAbstractItemView::activated, this, &WordListWindow::choose);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &WordListWindow::showCount);
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &WordListWindow::showCount);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &WordListWindow::showCount);
    new QShortcut(QKeySequence::Find, this, this, [this] { showForSearch(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);

    resize(760, 480);
    const auto settings = programSettings();
    if (const QByteArray geometry =
            settings->value(QStringLiteral("WordList/geometry")).toByteArray();
        !geometry.isEmpty())
        restoreGeometry(geometry);
    showCount();
}

void WordListWindow::fillTable() const
{
    // The table takes its rows and columns here, when it is first asked for
    // or shown, not where the window is made at start-up: laying out the
    // headers loads their fonts, and many a session never opens the window.
    if (m_table->model())
        return;
    m_table->setModel(m_filter);
    QHeaderView* header = m_table->horizontalHeader();
    header->resizeSection(WordListModel::Number,
                          fontMetrics().horizontalAdvance(QStringLiteral("Number 00000")));
    header->resizeSection(WordListModel::Priority,
                          fontMetrics().horizontalAdvance(QStringLiteral("Priority 00")));
    for (int column = WordListModel::Foreign; column < WordListModel::Phrases; ++column)
        header->resizeSection(column, fontMetrics().horizontalAdvance(QLatin1Char('m')) * 12);
    // The phrases fill what is left of the width, but never less than their
    // header: scrolled to the right, it shows whole.
    header->resizeSection(WordListModel::Phrases,
                          std::max(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 12,
                                   header->sectionSizeHint(WordListModel::Phrases)));

    if (const QByteArray columns =
            programSettings()->value(QStringLiteral("WordList/columns")).toByteArray();
        !columns.isEmpty())
        header->restoreState(columns);
    widenForLanguages();
}

QTableView* WordListWindow::table() const
{
    fillTable();
    return m_table;
}

WordListWindow::~WordListWindow()
{
    if (isVisible())
        remember();
}

void WordListWindow::showForSearch()
{
    if (!isVisible())
        listChanged(); // it does not follow the list while it is closed
    show();
    raise();
    activateWindow();
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

void WordListWindow::listChanged()
{
    const QModelIndex current = m_filter->mapToSource(m_table->currentIndex());
    const int position = current.isValid() ? m_words->positionOf(current.row()) : -1;
    const int column = current.isValid() ? current.column() : 0;
    m_words->listChanged();
    if (const int row = position >= 0 ? m_words->rowOf(position) : -1; row >= 0) {
        const QModelIndex again = m_filter->mapFromSource(m_words->index(row, column));
        if (again.isValid()) {
            m_table->setCurrentIndex(again);
            m_table->scrollTo(again);
        }
    }
}

void WordListWindow::finishEditing()
{
    m_cells->finishEditing();
}

void WordListWindow::anotherList()
{
    m_search->clear();
    m_table->setCurrentIndex(QModelIndex());
}

void WordListWindow::setLanguages(const ListLanguages& languages)
{
    m_words->setLanguages(languages);
    if (m_table->model())
        widenForLanguages();
}

void WordListWindow::widenForLanguages() const
{
    // A header that names its language is longer: a column is widened until
    // its header shows whole, never narrowed.
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = WordListModel::Foreign; column < WordListModel::Phrases; ++column) {
        const int wanted = header->sectionSizeHint(column);
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
}

void WordListWindow::choose(const QModelIndex& row)
{
    const QModelIndex source = m_filter->mapToSource(row);
    const int position = source.isValid() ? m_words->positionOf(source.row()) : -1;
    if (position < 0 || !m_words->mayChange())
        return;
    emit entryChosen(position + 1);
}

void WordListWindow::showCount()
{
    const int shown = m_filter->rowCount();
    const int all = m_words->rowCount();
    QString text = shown == all ? QStringLiteral("%1 words").arg(all)
                                : QStringLiteral("%1 of %2 words").arg(shown).arg(all);
    if (all == 1 && shown == 1)
        text = QStringLiteral("1 word");
    m_count->setText(text);
    m_count->setAccessibleName(text);
    m_table->setAccessibleDescription(text);
}

void WordListWindow::remember() const
{
    const auto settings = programSettings();
    settings->setValue(QStringLiteral("WordList/geometry"), saveGeometry());
    settings->setValue(QStringLiteral("WordList/columns"),
                       m_table->horizontalHeader()->saveState());
}

void WordListWindow::noteNotEditable(const QModelIndex& cell)
{
    m_cells->noteBeside(m_table->viewport(), m_table->visualRect(cell),
                        QStringLiteral("The words can be changed here while the main window is "
                                       "in idle or enter mode."));
}

void WordListWindow::showEvent(QShowEvent* event)
{
    // Made here, not where the window is made at start-up, since many a
    // session never opens it: the rows' height, which holds the tallest
    // line of any script (measuring opens the fonts of every script), and
    // the search box's clear button (its icon is looked up in the icon
    // themes).
    fillTable();
    if (!m_opened) {
        m_table->verticalHeader()->setDefaultSectionSize(tallLineHeight(m_table->font(), m_table) +
                                                         6);
        m_search->setClearButtonEnabled(true);
        m_opened = true;
    }
    QWidget::showEvent(event);
}

void WordListWindow::hideEvent(QHideEvent* event)
{
    finishEditing();
    remember();
    QWidget::hideEvent(event);
}

void WordListWindow::actionEvent(QActionEvent* event)
{
    // The main window's file keys work here too: an edit still open is
    // taken into the list before any of them acts on it (Save writes it,
    // New and Exit ask about it).
    if (event->type() == QEvent::ActionAdded)
        event->action()->installEventFilter(this);
    else if (event->type() == QEvent::ActionRemoved)
        event->action()->removeEventFilter(this);
    QWidget::actionEvent(event);
}

bool WordListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && qobject_cast<QAction*>(watched)) {
        finishEditing();
        return false;
    }
    // A file key whose action is off (Save, while the list is saved) never
    // reaches it: the key goes to the open editor, which passes it up to the
    // table. Taking the edit may turn the action on (Save, now that the list
    // has changed), and then the key does what it says.
    if (watched == m_table && event->type() == QEvent::KeyPress && m_cells->openEditor()) {
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : actions()) {
            if (action->isEnabled() || !action->shortcuts().contains(keys))
                continue;
            finishEditing();
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    // A cell that would be edited now but for the main window: it says why.
    const bool editKey = watched == m_table && event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2;
    const bool doubleClick =
        watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if ((editKey || doubleClick) && !m_cells->openEditor()) {
        const QModelIndex cell =
            editKey ? m_table->currentIndex()
                    : m_table->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!cell.isValid())
            return false;
        if (!m_words->mayChange()) {
            // A double-click on the number asks to show the entry, which
            // the main window answers for itself.
            if (editKey || cell.column() != WordListModel::Number)
                noteNotEditable(cell);
        } else if (editKey && cell.column() == WordListModel::Number) {
            // The number is not edited: F2 there edits the foreign word.
            const QModelIndex word = cell.siblingAtColumn(WordListModel::Foreign);
            m_table->setCurrentIndex(word);
            m_table->edit(word);
            return true;
        }
        return false;
    }

    // From the search box, Down goes into the table and Enter opens the row
    // that has the keyboard there, or the first one found.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            QModelIndex row = m_table->currentIndex();
            if (!row.isValid())
                row = m_filter->index(0, 0);
            if (!row.isValid())
                return true;
            if (key == Qt::Key_Down) {
                m_table->setFocus(Qt::TabFocusReason);
                m_table->setCurrentIndex(row);
            } else {
                m_table->setCurrentIndex(row);
                choose(row);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
