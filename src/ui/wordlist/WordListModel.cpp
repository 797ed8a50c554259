#include "WordListModel.h"

#include "model/LanguageNames.h"
#include "rules/ListEdits.h"
#include "wordfile/WordFile.h"

#include <QtConcurrentRun>

#include <algorithm>
#include <numeric>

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
    case WordListModel::Foreign:
        return &e.foreign;
    case WordListModel::Translation1:
        return &e.translation1;
    case WordListModel::Translation1 + 1:
        return &e.translation2;
    case WordListModel::Translation1 + 2:
        return &e.translation3;
    case WordListModel::Translation1 + 3:
        return &e.translation4;
    case WordListModel::Translation1 + 4:
        return &e.translation5;
    case WordListModel::Phrases:
        return &e.phrases;
    default:
        return nullptr;
    }
}

// The language of a column's texts: the foreign word's or a translation's;
// nullptr for the other columns.
const Language* languageOf(const ListLanguages& languages, int column)
{
    if (column == WordListModel::Foreign)
        return &languages.foreign;
    if (column >= WordListModel::Translation1 && column < WordListModel::Translation1 + 5)
        return &languages.translations[size_t(column - WordListModel::Translation1)];
    return nullptr;
}

} // namespace

WordListModel::WordListModel(AppState& state, std::function<bool()> mayChange, QObject* parent)
    : QAbstractTableModel(parent), m_state(state), m_list(state.mainList),
      m_mayChange(std::move(mayChange)), m_rows(int(m_list.size())),
      m_collator(foreignWordCollator(QLocale()))
{
}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int WordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

int WordListModel::positionOf(int row) const
{
    if (row < 0 || row >= m_rows || row >= m_list.size())
        return -1;
    if (m_order.empty())
        return row;
    // A list that grew under an older order: its new rows come last.
    const int place = size_t(row) < m_order.size() ? m_order[size_t(row)] : row;
    return place < m_list.size() ? place : -1;
}

int WordListModel::rowOf(int position) const
{
    if (m_order.empty())
        return position;
    const auto at = std::find(m_order.begin(), m_order.end(), position);
    return at == m_order.end() ? -1 : int(at - m_order.begin());
}

const WordEntry* WordListModel::entry(int row) const
{
    const int place = positionOf(row);
    return place >= 0 ? &m_list[place] : nullptr;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    const int place = positionOf(index.row());
    if (place < 0)
        return {};
    const WordEntry& e = m_list[place];
    if (role == Qt::TextAlignmentRole && index.column() <= Priority)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Phrases)
        return e.phrases.isEmpty() ? QVariant() : QVariant(e.phrases);
    if (role == Qt::EditRole && index.column() >= Priority) {
        // As stored, for an editor to show and give back.
        if (index.column() == Priority)
            return int(e.priority);
        return *textOf(e, index.column());
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number:
        return place + 1;
    case Priority:
        return int(e.priority);
    case Phrases:
        return oneLine(e.phrases);
    default:
        return *textOf(e, index.column());
    }
}

Qt::ItemFlags WordListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != Number && positionOf(index.row()) >= 0 &&
        m_mayChange())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool WordListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int place = positionOf(index.row());
    if (role != Qt::EditRole || place < 0 || index.column() == Number || !m_mayChange())
        return false;
    const WordEntry before = m_list[place];
    if (index.column() == Priority) {
        bool number = false;
        const int priority = value.toInt(&number);
        if (!number || !changePriority(m_state, place + 1, priority))
            return false;
    } else {
        // What no word file can store never gets in, however it is given.
        const QString text = value.toString();
        if (firstUnstorable(text).index >= 0)
            return false;
        changeText(m_state, place + 1, index.column() - Foreign, text);
    }
    // Every change of one entry in place starts here: these rows follow it
    // (the main window hears of it from the list).
    if (m_list[place] != before)
        entryChanged(place);
    return true;
}

void WordListModel::entryChanged(int place)
{
    if (m_rows != m_list.size()) {
        listChanged(); // the list changed in other ways the views were not told of
        return;
    }
    const int row = rowOf(place);
    if (row < 0 || row >= m_rows)
        return;
    emit dataChanged(index(row, 0), index(row, Columns - 1));
    if (m_sortColumn > Number)
        sort(m_sortColumn, m_sortOrder);
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[Columns] = {"Number",
                                                "Priority",
                                                "Foreign Word",
                                                "First Translation",
                                                "Second Translation",
                                                "Third Translation",
                                                "Fourth Translation",
                                                "Fifth Translation",
                                                "Phrases and Information"};
    if (section < 0 || section >= Columns)
        return {};
    const QString title = QString::fromLatin1(titles[section]);
    const Language* language = languageOf(m_languages, section);
    const QString name = language ? languageName(*language) : QString();
    if (role == Qt::ToolTipRole) {
        // The whole name and the locale, where the header has no room.
        if (name.isEmpty())
            return {};
        return language->locale.isEmpty() || language->locale == name
                   ? QStringLiteral("%1: %2").arg(title, name)
                   : QStringLiteral("%1: %2 (%3)").arg(title, name, language->locale);
    }
    return name.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, name);
}

void WordListModel::setLanguages(const ListLanguages& languages)
{
    if (languages == m_languages)
        return;
    const Language* sortedBy = languageOf(m_languages, m_sortColumn);
    const bool sortAgain = sortedBy && *sortedBy != *languageOf(languages, m_sortColumn);
    m_languages = languages;
    emit headerDataChanged(Qt::Horizontal, Foreign, Translation1 + 4);
    // The rows sorted by a column whose language changed follow its collation.
    if (sortAgain)
        sort(m_sortColumn, m_sortOrder);
}

QCollator WordListModel::collatorOf(int column) const
{
    const Language* language = languageOf(m_languages, column);
    return language ? collatorFor(*language, m_collator) : m_collator;
}

std::vector<int> WordListModel::sorted(std::vector<int> places, int column,
                                       Qt::SortOrder order) const
{
    const bool down = order == Qt::DescendingOrder;
    auto by = [down](auto&& less) {
        return [down, less](int a, int b) { return down ? less(b, a) : less(a, b); };
    };
    if (column == Number) {
        std::sort(places.begin(), places.end(), by(std::less<int>()));
    } else if (column == Priority) {
        std::stable_sort(places.begin(), places.end(), by([this](int a, int b) {
                             return m_list[a].priority < m_list[b].priority;
                         }));
    } else if (column >= Foreign && column <= Phrases) {
        // A key per entry, made once: comparing two keys is cheap, comparing
        // two texts under a collator is not.
        const QCollator collator = collatorOf(column);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(m_list.size()));
        for (const WordEntry& e : m_list)
            keys.push_back(collator.sortKey(*textOf(e, column)));
        std::stable_sort(places.begin(), places.end(), by([&keys](int a, int b) {
                             return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
                         }));
    }
    return places;
}

void WordListModel::sort(int column, Qt::SortOrder order)
{
    if (m_rows != m_list.size()) {
        // The list changed and the views were not told yet: told now, in
        // the new order.
        m_sortColumn = column;
        m_sortOrder = order;
        listChanged();
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> beforePlaces;
    beforePlaces.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        beforePlaces.push_back(positionOf(index.row()));

    // On top of the order shown, which is the list's own until a sort.
    std::vector<int> places = m_order;
    if (places.size() != size_t(m_list.size())) {
        places.resize(size_t(m_list.size()));
        std::iota(places.begin(), places.end(), 0);
    }
    m_sortColumn = column;
    m_sortOrder = order;
    m_order = sorted(std::move(places), column, order);

    // Each row the views hold on to moves with its entry.
    std::vector<int> rowOfPlace(m_order.size());
    for (size_t row = 0; row < m_order.size(); ++row)
        rowOfPlace[size_t(m_order[row])] = int(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int place = beforePlaces[size_t(i)];
        after << (place < 0 ? QModelIndex() : index(rowOfPlace[size_t(place)], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void WordListModel::listChanged()
{
    beginResetModel();
    m_rows = int(m_list.size());
    m_order.clear();
    if (m_sortColumn >= 0) {
        std::vector<int> places(size_t(m_list.size()));
        std::iota(places.begin(), places.end(), 0);
        m_order = sorted(std::move(places), m_sortColumn, m_sortOrder);
    }
    endResetModel();
}

WordListFilter::WordListFilter(WordListModel& words, QObject* parent)
    : QSortFilterProxyModel(parent), m_words(words)
{
    setSourceModel(&words);
    connect(&words, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_foldedList.reset();
        m_folding = {};
        m_shown.reset();
    });
    // Folded as it is shown: folding the texts of 32767 entries takes 30 ms
    // and more, which the first key would otherwise wait for.
    connect(&words, &QAbstractItemModel::modelReset, this, &WordListFilter::foldLater);
    // A changed entry keeps the place in the search it had; its new texts
    // are folded for the next search.
    connect(&words, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                refold(first.row(), last.row());
            });
    foldLater();
}

void WordListFilter::foldLater()
{
    // A list searched as it came in was folded then.
    if (m_foldedList || m_folding.isValid())
        return;
    // An empty list is folded at once when searched; the window is made at
    // start-up with one, and the tables folding needs are made only then.
    const QList<WordEntry>& list = m_words.list();
    if (list.isEmpty())
        return;
    // A copy shares the entries until the list is changed (and then keeps
    // those it had), so the list can be changed while it is folded.
    m_folding = QtConcurrent::run([list = QList<WordEntry>(list)] { return FoldedList(list); });
}

FoldedList& WordListFilter::foldedList() const
{
    if (!m_foldedList) {
        if (m_folding.isValid())
            m_foldedList.emplace(m_folding.takeResult());
        else
            m_foldedList.emplace(m_words.list());
        m_folding = {};
    }
    return *m_foldedList;
}

void WordListFilter::refold(int first, int last)
{
    if (!m_foldedList && !m_folding.isValid())
        return; // folded afresh at the next search
    const QList<WordEntry>& list = m_words.list();
    FoldedList& folded = foldedList();
    for (int row = first; row <= last; ++row)
        if (const int place = m_words.positionOf(row); place >= 0)
            folded.replace(place, list[place]);
}

void WordListFilter::sort(int column, Qt::SortOrder order)
{
    m_words.sort(column, order);
}

bool WordListFilter::shown(int position) const
{
    if (m_folded.isEmpty())
        return true;
    if (!m_shown)
        m_shown = foldedList().entriesHolding(m_folded);
    return size_t(position) < m_shown->size() && (*m_shown)[size_t(position)];
}

void WordListFilter::setSearchText(const QString& text)
{
    const QString folded = foldForSearch(text);
    if (folded == m_folded)
        return;
    m_folded = folded;
    m_shown.reset();
    // The rows a key hides or brings back lie all over the list; told one
    // range at a time, the view would lay itself out again for each.
    // Invalidated whole, it does so once, and the row that has the keyboard
    // keeps it where it is still shown.
    invalidate();
}

bool WordListFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const int place = m_words.positionOf(sourceRow);
    return place >= 0 && shown(place);
}
