#include "TextDirection.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace {

std::optional<Qt::LayoutDirection> strongDirection(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return std::nullopt;
}

// The direction of a box's text: that of its first paragraph with a letter.
Qt::LayoutDirection documentDirection(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const auto direction = strongDirection(block.text()))
            return *direction;
    }
    return Qt::LeftToRight;
}

void alignTo(QTextDocument& document, Qt::LayoutDirection direction)
{
    // Qt orders each paragraph of a plain text box by its own letters, but
    // aligns every one to the left unless told.
    QTextOption option = document.defaultTextOption();
    const Qt::Alignment alignment = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    if (option.alignment() == alignment)
        return;
    option.setAlignment(alignment);
    document.setDefaultTextOption(option);
}

} // namespace

Qt::LayoutDirection readingDirection(QStringView text)
{
    return strongDirection(text).value_or(Qt::LeftToRight);
}

void alignToTextDirection(QPlainTextEdit& box)
{
    QTextDocument* document = box.document();
    // Told before the changed text is laid out, so it is laid out aligned.
    QObject::connect(document, &QTextDocument::contentsChange, &box,
                     [document] { alignTo(*document, documentDirection(*document)); });
    alignTo(*document, documentDirection(*document));
}

void TextDirectionDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->features & QStyleOptionViewItem::HasDisplay) ||
        readingDirection(option->text) != Qt::RightToLeft)
        return;
    // The style orders the text by the option's direction and mirrors the
    // view's leading alignment with it.
    option->direction = Qt::RightToLeft;
}
