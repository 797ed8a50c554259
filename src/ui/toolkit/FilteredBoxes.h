#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

class QMimeData;

// Text boxes that hand text pasted or dropped into them to a filter before
// they take it in, so that whoever owns the box can keep out most of a huge
// paste before Qt stores and lays it out (10 MB took Qt many seconds). The
// filter returns what the box takes in place of the text offered; without
// one, the boxes behave as Qt's own.
using IncomingFilter = std::function<QString(const QString& offered)>;

// What both boxes keep: the filter, none until one is set.
class TakesIncomingFilter {
public:
    void setIncomingFilter(IncomingFilter filter) { m_filter = std::move(filter); }

protected:
    // What the filter keeps of the text `offered` carries, as data to take
    // in instead; nullptr when there is no filter, nothing is text, or the
    // filter keeps it all, so that Qt's own handling runs.
    std::unique_ptr<QMimeData> keptOf(const QMimeData* offered) const;

    IncomingFilter m_filter;
};

// A one-line box: Ctrl+V and Shift+Insert, the context menu's Paste, the
// middle button (on systems with a selection clipboard) and drops.
class FilteredLineEdit : public QLineEdit, public TakesIncomingFilter {
    Q_OBJECT

public:
    explicit FilteredLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteFiltered(QClipboard::Mode mode);
    void endUndoStep();
};

// A plain text box: every paste and drop reaches insertFromMimeData.
class FilteredPlainTextEdit : public QPlainTextEdit, public TakesIncomingFilter {
    Q_OBJECT

public:
    explicit FilteredPlainTextEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
