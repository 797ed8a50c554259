#include "WordListModel.h"

#include "rules/ListEdits.h"
#include "rules/WordSearch.h"

namespace {

// The phrases on one line: each line break a visible mark between the lines.
QString oneLine(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QStringLiteral(" \u21b5 "));
    line.replace(QLatin1Char('\r'), QStringLiteral(" \u21b5 "));
    line.replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 "));
    return line;
}

const QString* textOf(const WordEntry& e, int column)
{
    switch (column) {
    case WordListModel::Foreign: return &e.foreign;
    case WordListModel::Translation1: return &e.translation1;
    case WordListModel::Translation1 + 1: return &e.translation2;
    case WordListModel::Translation1 + 2: return &e.translation3;
    case WordListModel::Translation1 + 3: return &e.translation4;
    case WordListModel::Translation1 + 4: return &e.translation5;
    case WordListModel::Phrases: return &e.phrases;
    default: return nullptr;
    }
}

} // namespace

WordListModel::WordListModel(const QList<WordEntry>& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_list.size());
}

int WordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

const WordEntry* WordListModel::entry(int row) const
{
    return row >= 0 && row < m_list.size() ? &m_list[row] : nullptr;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    const WordEntry* e = entry(index.row());
    if (!e)
        return {};
    if (role == Qt::TextAlignmentRole && index.column() <= Priority)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Phrases)
        return e->phrases.isEmpty() ? QVariant() : QVariant(e->phrases);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number: return index.row() + 1;
    case Priority: return int(e->priority);
    case Phrases: return oneLine(e->phrases);
    default: return *textOf(*e, index.column());
    }
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[Columns] = {
        "Number",           "Priority",          "Foreign Word",       "First Translation",
        "Second Translation", "Third Translation", "Fourth Translation", "Fifth Translation",
        "Phrases and Information"};
    return section >= 0 && section < Columns ? QString::fromLatin1(titles[section]) : QVariant();
}

void WordListModel::listChanged()
{
    beginResetModel();
    endResetModel();
}

WordListFilter::WordListFilter(WordListModel& words, QObject* parent)
    : QSortFilterProxyModel(parent), m_words(words), m_collator(foreignWordCollator(QLocale()))
{
    setSourceModel(&words);
    connect(&words, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_keyColumn = -1;
        m_keys.clear();
    });
}

const QCollatorSortKey& WordListFilter::keyOf(int row, int column) const
{
    if (column != m_keyColumn) {
        m_keys.clear();
        m_keys.reserve(size_t(m_words.rowCount()));
        for (int r = 0; r < m_words.rowCount(); ++r)
            m_keys.push_back(m_collator.sortKey(*textOf(*m_words.entry(r), column)));
        m_keyColumn = column;
    }
    return m_keys[size_t(row)];
}

void WordListFilter::setSearchText(const QString& text)
{
    const QString folded = foldForSearch(text);
    if (folded == m_folded)
        return;
    m_folded = folded;
    invalidateFilter();
}

bool WordListFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const WordEntry* e = m_words.entry(sourceRow);
    return e && entryMatches(*e, m_folded);
}

bool WordListFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const WordEntry* a = m_words.entry(left.row());
    const WordEntry* b = m_words.entry(right.row());
    if (!a || !b)
        return left.row() < right.row();
    const int column = left.column();
    if (column == WordListModel::Number)
        return left.row() < right.row();
    // The proxy sorts stably: equal ones keep the list's order either way.
    if (column == WordListModel::Priority)
        return a->priority < b->priority;
    return keyOf(left.row(), column).compare(keyOf(right.row(), column)) < 0;
}
