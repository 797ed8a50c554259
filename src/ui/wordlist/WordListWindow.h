#pragma once

#include "model/ListLanguages.h"
#include "model/WordEntry.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTableView;
class WordListFilter;
class WordListModel;

// The whole open list in a table, searched as you type and sorted by any
// column without changing the list's own order. Enter or a double-click on a
// row asks for that entry to be shown in the main window. Not modal; it
// remembers its size and columns.
class WordListWindow : public QWidget {
    Q_OBJECT

public:
    // `list` is the open list the table shows; `canShowEntry` says whether
    // the main window may show an entry now (in idle and enter mode).
    WordListWindow(const QList<WordEntry>& list, std::function<bool()> canShowEntry,
                   QWidget* parent = nullptr);
    ~WordListWindow() override;

    // Shows the window (raised if it is open) with the keyboard in the search box.
    void showForSearch();
    // The list changed under the table: rows come and go, the row that had
    // the keyboard keeps it where its entry is still there.
    void listChanged();
    // Another list replaced the one shown: what was searched in the old one
    // is forgotten.
    void anotherList();
    // The languages of the list's texts, which the headers name and whose
    // collations sort the text columns (the user's where one is not known).
    void setLanguages(const ListLanguages& languages);

    QLineEdit* searchBox() const { return m_search; }
    QTableView* table() const { return m_table; }

signals:
    // The entry at `position` (1-based, in the list's own order) was chosen.
    void entryChosen(int position);

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& row);
    void showCount();
    void remember() const;

    WordListModel* m_words;
    WordListFilter* m_filter;
    QLineEdit* m_search;
    QLabel* m_count;
    QTableView* m_table;
    std::function<bool()> m_canShowEntry;
};
