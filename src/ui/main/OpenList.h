#pragma once

#include "model/AppState.h"

#include <QObject>

// The changes to the open list and to its file, as the list tells them, as
// Qt signals for the windows that show them: the word list follows the
// entries, the recent files and the caption the file. Made once beside the
// list, which tells it of each change while it lives.
class OpenList : public QObject, private ListObserver {
    Q_OBJECT

public:
    explicit OpenList(AppState& state, QObject* parent = nullptr);
    ~OpenList() override;

    const AppState& state() const { return m_state; }

signals:
    // Another list replaces the open one (what a view kept of the old one,
    // such as a search, goes); its entries follow with entriesChanged().
    void replaced();
    void entriesChanged();
    // The entry at `position` (1-based) changed in place: a view shows its
    // new texts where they are; no other entry came, went or moved.
    void oneEntryChanged(int position);
    void filePathChanged();
    // The languages of the list's texts changed.
    void languagesChanged();

private:
    void listReplaced() override { emit replaced(); }
    void listChanged() override { emit entriesChanged(); }
    void entryChanged(int position) override { emit oneEntryChanged(position); }
    void fileChanged() override { emit filePathChanged(); }
    void listLanguagesChanged() override { emit languagesChanged(); }

    AppState& m_state;
};
