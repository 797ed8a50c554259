#pragma once

#include "model/AppState.h"

#include <QWidget>

#include <functional>

class CellEditors;
class QLabel;
class QLineEdit;
class QTableView;
class WordListFilter;
class WordListModel;

// The whole open list in a table, searched as you type and sorted by any
// column without changing the list's own order. Enter on a row, or a
// double-click on its number, asks for that entry to be shown in the main
// window. F2 or a double-click on another cell edits it in place: Enter
// takes the change into the list, Esc gives it up. Not modal; it remembers
// its size and columns.
class WordListWindow : public QWidget {
    Q_OBJECT

public:
    // `state` holds the open list the table shows and changes; `mainWindowFree`
    // says whether the main window may show an entry now and follows a
    // change made here (in idle and enter mode): only then are cells edited.
    WordListWindow(AppState& state, std::function<bool()> mainWindowFree,
                   QWidget* parent = nullptr);
    ~WordListWindow() override;

    // Shows the window (raised if it is open) with the keyboard in the search box.
    void showForSearch();
    // The list changed under the table: rows come and go, the row that had
    // the keyboard keeps it where its entry is still there.
    void listChanged();
    // Takes what an open cell editor holds into the list, as Enter does.
    void finishEditing();
    // Another list replaced the one shown: what was searched in the old one
    // is forgotten.
    void anotherList();
    // The languages of the list's texts, which the headers name and whose
    // collations sort the text columns (the user's where one is not known).
    void setLanguages(const ListLanguages& languages);

    QLineEdit* searchBox() const { return m_search; }
    QTableView* table() const;

signals:
    // The entry at `position` (1-based, in the list's own order) was chosen.
    void entryChosen(int position);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable() const;
    void widenForLanguages() const;
    void choose(const QModelIndex& row);
    void showCount();
    void remember() const;
    // A cell could not be edited: says why, beside it.
    void noteNotEditable(const QModelIndex& cell);

    WordListModel* m_words;
    WordListFilter* m_filter;
    QLineEdit* m_search;
    QLabel* m_count;
    QTableView* m_table;
    CellEditors* m_cells;
    bool m_opened = false; // shown at least once
};
