#pragma once

#include "model/WordEntry.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>

#include <vector>

// The open list as a table, read where it lies (no copy): a row per entry
// in the list's order, with its number, priority, foreign word, the five
// translations and the phrases on one line. The list changes under it
// through the commands; listChanged() tells the views. Until then a row
// past the list's end shows nothing.
class WordListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Number, Priority, Foreign, Translation1, Phrases = Translation1 + 5, Columns };

    explicit WordListModel(const QList<WordEntry>& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The entry of a row, or nullptr past the list's end.
    const WordEntry* entry(int row) const;

    void listChanged();

private:
    const QList<WordEntry>& m_list;
};

// The table as the word list window shows it: only the entries that hold
// the search text (case and accents ignored), in the order of the column
// the user sorts by (texts in the collation Sort uses), or the list's own
// order.
class WordListFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit WordListFilter(WordListModel& words, QObject* parent = nullptr);

    void setSearchText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The collation keys of one text column, made once when the view is
    // first sorted by it and kept until the list changes: a comparison of
    // two keys is cheap, one of two texts under a collator is not.
    const QCollatorSortKey& keyOf(int row, int column) const;

    WordListModel& m_words;
    QString m_folded;
    QCollator m_collator;
    mutable int m_keyColumn = -1;
    mutable std::vector<QCollatorSortKey> m_keys;
};
