/*
 * Item delegate for the word list table. For each column it picks an editor: a spin box for the
 * priority, a several-line filtered box for the phrases, a filtered one-line box for the foreign
 * column and those after it, and the base delegate's editor for the rest. It fills the editor from
 * the model's edit role and writes the edit back. The last editor it created is kept in m_open, so
 * that finishEditing can commit and close it from outside; closeEditor clears it. Text the guard
 * refuses is noted beside the box.
 */
#include "CellEditors.h"

#include "WordListModel.h"
#include "rules/ListEdits.h"
#include "ui/toolkit/FieldBoxes.h"
#include "ui/toolkit/FilteredBoxes.h"
#include "ui/toolkit/LongWords.h"

#include <QKeyEvent>
#include <QSpinBox>

#include <algorithm>

namespace {

// The spin box was typed in, clicked or turned: a priority outside 1..5
// from a file shows as the nearest, and is kept unless the user changes it.
// (The spin box tells a new value also when Enter only confirms it.)
const char* const changedByUser = "changedByUser";

// How many lines of phrases the editor shows at once.
constexpr int phrasesLines = 6;

} // namespace

CellEditors::CellEditors(QObject* parent) : TextDirectionDelegate(parent)
{
    // A box that is no longer visible gets no note, since there is nowhere on screen to place it.
    connect(&m_guard, &TextGuard::refused, this, [this](QWidget* box, const QString& message) {
        if (box->isVisible())
            noteBeside(box, box->rect(), message);
    });
    // A closed editor is deleted later; it is no longer open from now.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        // Only the tracked editor is forgotten, so closing an older editor leaves a newer open one
        // tracked.
        if (m_open == editor)
            m_open = nullptr;
    });
}

QWidget* CellEditors::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    const int column = index.column();
    // Priority and Phrases are tested before the range test, so a column matching either never
    // reaches `>= Foreign`.
    if (column == WordListModel::Priority) {
        auto* spin = new QSpinBox(parent);
        spin->setRange(lowestPriority, highestPriority);
        spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = spin;
    } else if (column == WordListModel::Phrases) {
        auto* box = new FilteredPlainTextEdit(parent);
        box->setTabChangesFocus(true);
        m_guard.guard(box);
        wrapLongWordsAnywhere(box);
        alignToTextDirection(*box);
        editor = box;
    } else if (column >= WordListModel::Foreign) {
        auto* box = new FilteredLineEdit(parent);
        box->setFrame(false);
        m_guard.guard(box);
        editor = box;
    } else {
        return TextDirectionDelegate::createEditor(parent, option, index);
    }
    // The column's header text becomes the editor's accessible name.
    editor->setAccessibleName(index.model()->headerData(column, Qt::Horizontal).toString());
    m_open = editor;
    return editor;
}

void CellEditors::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant stored = index.data(Qt::EditRole);
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // A stored 7 shows as 5, and a stored 0 as 1. The flag is reset here, so showing the
        // clamped value does not count as a change.
        spin->setValue(std::clamp(stored.toInt(), lowestPriority, highestPriority));
        spin->setProperty(changedByUser, false);
        spin->selectAll();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(editor)) {
        showPhrases(box, stored.toString());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        showField(line, stored.toString());
    } else {
        TextDirectionDelegate::setEditorData(editor, index);
    }
}

void CellEditors::setModelData(QWidget* editor, QAbstractItemModel* model,
                               const QModelIndex& index) const
{
    const QString stored = index.data(Qt::EditRole).toString();
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // Digits typed but not yet confirmed become the value before it is read. The value is
        // written only after a user change, so a stored 7 stays 7 when Enter merely confirms the 5
        // shown.
        spin->interpretText();
        if (spin->property(changedByUser).toBool())
            model->setData(index, spin->value());
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(editor)) {
        model->setData(index, typedPhrases(box, stored));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, typedField(line, stored));
    } else {
        TextDirectionDelegate::setModelData(editor, model, index);
    }
}

void CellEditors::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    if (index.column() != WordListModel::Phrases) {
        TextDirectionDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Several lines below the cell's top, as wide as the cell and at least
    // wide enough for a sentence; inside the table as far as it goes.
    const QWidget* table = editor->parentWidget();
    QRect area = option.rect;
    const int lineHeight = editor->fontMetrics().lineSpacing();
    // With a line spacing of 16 px the editor is at least 16 × 6 + 8 = 104 px high. With an
    // average character width of 7 px it is at least 280 px wide.
    area.setHeight(std::max(area.height(), lineHeight * phrasesLines + 8));
    area.setWidth(std::max(area.width(), editor->fontMetrics().averageCharWidth() * 40));
    if (table) {
        const QRect room = table->rect();
        // If the editor is wider than the table, the right edge goes to width − 1, so the left
        // edge lands at 0. A 400 px editor in a 300 px table spans 0 to 399.
        if (area.right() > room.right())
            area.moveRight(std::max(room.right(), area.width() - 1));
        if (area.bottom() > room.bottom())
            area.moveBottom(std::max(room.bottom(), area.height() - 1));
        // A cell scrolled partly above or left of the table would put the editor at a negative
        // position, so it is held at 0.
        area.moveLeft(std::max(area.left(), 0));
        area.moveTop(std::max(area.top(), 0));
    }
    editor->setGeometry(area);
}

bool CellEditors::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* spin = qobject_cast<QSpinBox*>(watched)) {
        const auto* key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Keys that confirm or leave the spin box do not count as changes. Any other key press,
        // any mouse press or a wheel turn marks the value as the user's.
        const bool confirms = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                      key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
                                      key->key() == Qt::Key_Backtab);
        if ((key && !confirms) || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::Wheel)
            spin->setProperty(changedByUser, true);
    }
    // In the phrases, Enter takes the text as in the other cells and
    // Ctrl+Enter is a line break, as in the main window's phrases box.
    auto* box = qobject_cast<QPlainTextEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped, so the keypad's Enter acts like Return.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (modifiers == Qt::ControlModifier) {
                box->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (modifiers == Qt::NoModifier) {
                // The text is committed before the editor closes, so it reaches the model.
                emit commitData(box);
                emit closeEditor(box, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
    }
    // Other events fall through to the base delegate, including Enter with Shift or Alt.
    return TextDirectionDelegate::eventFilter(watched, event);
}

void CellEditors::finishEditing()
{
    if (QWidget* editor = m_open) {
        // m_open is cleared before the signals, so a second call does nothing.
        m_open = nullptr;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CellEditors::noteBeside(const QWidget* widget, const QRect& area, const QString& message)
{
    const QWidget* window = widget->window();
    const QRect inWindow(widget->mapTo(window, area.topLeft()), area.size());
    // At least wide enough for a short sentence a line, inside the window.
    const int width = std::min(
        std::max(inWindow.width(), window->fontMetrics().averageCharWidth() * 50), window->width());
    // In a 500 px window, a 350 px note over a box at x = 300 moves left to x = 150, so it fits. A
    // note as wide as the window sits at 0.
    const int left = std::clamp(inWindow.left(), 0, window->width() - width);
    const auto global = [window](const QRect& r) {
        return QRect(window->mapToGlobal(r.topLeft()), r.size());
    };
    // The two candidate areas are the band from 3 px below the widget to the window's bottom and
    // the band from the window's top to 3 px above it. A band with no room has height 0. Both are
    // turned into screen coordinates for showNote.
    const QRect below(left, inWindow.bottom() + 3, width,
                      std::max(0, window->height() - inWindow.bottom() - 3));
    const QRect above(left, 0, width, std::max(0, inWindow.top() - 3));
    m_note.showNote(message, {global(below), global(above)}, 4000);
}
