#pragma once

#include <QStringView>
#include <QStyledItemDelegate>

class QPlainTextEdit;

// Texts in Arabic or Hebrew read from right to left. The window's layout
// stays left to right whatever the texts are; each text box shows its text
// in the text's own direction.

// The direction a text reads in, told by its first letter that has one, as
// Unicode's rule for a paragraph has it: right to left for an Arabic or
// Hebrew letter, left to right for any other letter, and left to right when
// no letter tells (an empty text, digits, punctuation).
Qt::LayoutDirection readingDirection(QStringView text);

// Keeps a plain text box aligned to its text: to the right while the text
// reads from right to left, to the left otherwise. Each paragraph is ordered
// by its own letters, so a Latin abbreviation in an Arabic line, or an
// English line among Arabic ones, reads as it should. The one-line boxes
// need nothing of this kind: Qt aligns them to their text's direction.
void alignToTextDirection(QPlainTextEdit& box);

// Draws each cell of a table in its text's direction: an Arabic or Hebrew
// text from the right, in right-to-left order; every other text as the view
// would.
class TextDirectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
