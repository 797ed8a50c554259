#pragma once

#include "model/AppState.h"
#include "rules/WordSearch.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QFuture>
#include <QSortFilterProxyModel>

#include <functional>
#include <optional>
#include <vector>

// The open list as a table, read where it lies (no copy): a row per entry,
// with its number, priority, foreign word, the five translations and the
// phrases on one line, in the list's order or in the order of a column the
// view is sorted by. The list changes under it through the commands;
// listChanged() tells the views. Until then a row past the list's end shows
// nothing, and the rows counted are those of the list as it was when last
// told, as Qt's views expect: a model's rows change only inside its reset.
//
// A cell but the number can be changed while `mayChange` says so: a text
// (the edit role gives it as stored) or a priority from 1 to 5. The change
// goes to the list through its rules, which mark it unsaved and tell
// whoever shows it; the rows stay where they are, but for the sort order.
class WordListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Priority, Foreign, Translation1, Phrases = Translation1 + 5, Columns };

    WordListModel(AppState& state, std::function<bool()> mayChange, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts the rows by a column, on top of the order they had: rows equal
    // in it keep that order (a stable sort). The list keeps its own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const QList<WordEntry>& list() const { return m_list; }
    // Whether a cell may be changed now (the main window lets the list be
    // changed from here).
    bool mayChange() const { return m_mayChange(); }
    // The 0-based place in the list of the entry a row shows, or -1 past
    // the list's end.
    int positionOf(int row) const;
    // The row that shows the entry at a place of the list, or -1.
    int rowOf(int position) const;
    // The entry of a row, or nullptr past the list's end.
    const WordEntry* entry(int row) const;

    void listChanged();
    // The languages of the list's texts: the headers of the foreign word
    // and the translations name theirs, "Foreign Word (Russian)".
    void setLanguages(const ListLanguages& languages);

private:
    // The entry at a place of the list (0-based) changed in place: its row
    // shows it, and moves where the column sorted by puts it now.
    void entryChanged(int place);
    QCollator collatorOf(int column) const;

    // The list's places in the order of `column`, rows equal in it in the
    // order of `places`.
    std::vector<int> sorted(std::vector<int> places, int column, Qt::SortOrder order) const;

    AppState& m_state;
    const QList<WordEntry>& m_list;
    std::function<bool()> m_mayChange;
    ListLanguages m_languages;
    int m_rows;           // the list's size when last told
    QCollator m_collator; // the user's
    // The list's places in the order the rows show them; empty for the
    // list's own order. The last sort is applied again when the list changes.
    std::vector<int> m_order;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The table as the word list window shows it: only the entries that hold
// the search text (case and accents ignored), in the model's order. An
// entry changed in its row stays shown until the search text changes, even
// if it no longer holds it, so that a word does not vanish as it is
// corrected; the next key searches the new texts. The texts are folded for
// the search as soon as the list is given or changes, off the window's
// thread, so that the first key costs no more than the others. Sorting
// is the model's: this filter keeps the order it is given, so that a key
// typed in the search box costs one pass over the list and no sort.
class WordListFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit WordListFilter(WordListModel& words, QObject* parent = nullptr);

    void setSearchText(const QString& text);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Whether the entry at a place of the list holds the search text:
    // worked out for the whole list at once, when the text or the list
    // changes.
    bool shown(int position) const;
    // Starts folding the list as it is now on another thread.
    void foldLater();
    // The folded list, waited for if it is still being made, or made now.
    FoldedList& foldedList() const;
    // The entries of `first` to `last` rows changed in place.
    void refold(int first, int last);

    WordListModel& m_words;
    QString m_folded;
    mutable QFuture<FoldedList> m_folding; // the list being folded, if it is
    mutable std::optional<FoldedList> m_foldedList;
    mutable std::optional<std::vector<bool>> m_shown;
};
