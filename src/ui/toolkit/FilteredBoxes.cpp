#include "FilteredBoxes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// The Paste item of a one-line box's standard menu: named since Qt 6.5,
// before that known by its caption (as Qt translates it).
QAction* pasteAction(const QMenu* menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<QMimeData> TakesIncomingFilter::keptOf(const QMimeData* offered) const
{
    if (!m_filter || !offered || !offered->hasText())
        return nullptr;
    const QString text = offered->text();
    QString kept = m_filter(text);
    if (kept == text)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setText(kept);
    return data;
}

FilteredLineEdit::FilteredLineEdit(QWidget* parent) : QLineEdit(parent)
{
}

// Qt's box makes a paste an undo step of its own, where insert() would join
// it to the typing around it. A move of the caret ends a step, so the caret
// steps aside and back.
void FilteredLineEdit::endUndoStep()
{
    if (hasSelectedText() || text().isEmpty())
        return;
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

// When the filter lets the text pass unchanged, Qt's own paste runs, with
// its undo step; otherwise what the filter kept goes in.
void FilteredLineEdit::pasteFiltered(QClipboard::Mode mode)
{
    const QString offered = QApplication::clipboard()->text(mode);
    const QString kept = m_filter(offered);
    if (kept == offered) {
        if (mode == QClipboard::Selection) {
            deselect();
            insert(offered);
        } else {
            paste();
        }
        return;
    }
    endUndoStep();
    insert(kept);
    endUndoStep();
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_filter && !isReadOnly() && event == QKeySequence::Paste) {
        pasteFiltered(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_filter && !isReadOnly() && event->button() == Qt::MiddleButton &&
        QApplication::clipboard()->supportsSelection()) {
        deselect(); // the middle button pastes at the caret, as Qt's box does
        pasteFiltered(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_filter) {
        if (QAction* paste = pasteAction(menu)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this,
                    [this] { pasteFiltered(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
}

void FilteredLineEdit::dropEvent(QDropEvent* event)
{
    // Text dragged within the box is already in it.
    if (!m_filter || isReadOnly() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect(); // a drop goes in at the drop point and replaces nothing
    const std::unique_ptr<QMimeData> kept = keptOf(event->mimeData());
    if (!kept) {
        QLineEdit::dropEvent(event);
        return;
    }
    QDropEvent drop(event->position(), event->possibleActions(), kept.get(), event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    endUndoStep();
    QLineEdit::dropEvent(&drop);
    endUndoStep();
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

FilteredPlainTextEdit::FilteredPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
}

void FilteredPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    const std::unique_ptr<QMimeData> kept = keptOf(source);
    QPlainTextEdit::insertFromMimeData(kept ? kept.get() : source);
}
