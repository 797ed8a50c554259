#pragma once

#include "ui/toolkit/NoteBubble.h"
#include "ui/toolkit/TextDirection.h"
#include "ui/toolkit/TextGuard.h"

#include <QPointer>

// Draws the word list's cells in their texts' directions and edits them in
// place, with the entry boxes' rules: a text comes in through the same
// guard as in correct mode (what a word file cannot store is left out, and
// the same note says so; a box takes 32767 characters, the phrases 100000),
// a stored text shows as it is, and a long one keeps the part the editor
// does not show. The phrases are edited on several lines (Ctrl+Enter for a
// line break, Enter takes them, as in the main window); the priority in a
// spin box that takes 1 to 5 only.
class CellEditors : public TextDirectionDelegate {
    Q_OBJECT

public:
    explicit CellEditors(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Takes what the open editor holds into the list and closes it, as
    // Enter does; nothing without one.
    void finishEditing();
    // The editor open now, or nullptr.
    QWidget* openEditor() const { return m_open; }

    // Says `message` for a few seconds right below `area` of `widget` (in
    // its coordinates) where the window has room, else at the window's top.
    void noteBeside(const QWidget* widget, const QRect& area, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable TextGuard m_guard; // guards each editor as it is made
    NoteBubble m_note;
    mutable QPointer<QWidget> m_open;
};
