#include "LongWords.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool holdsLongWord(QStringView text)
{
    qsizetype run = 0;
    for (QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longWordLength)
            return true;
    }
    return false;
}

void setWrapping(QPlainTextEdit* box, bool anywhere)
{
    const QTextOption::WrapMode mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (box->wordWrapMode() != mode)
        box->setWordWrapMode(mode);
}

} // namespace

void wrapLongWordsAnywhere(QPlainTextEdit* box)
{
    QTextDocument* document = box->document();
    // The document tells of an edit before it lays the text out again, so
    // the mode is set in time for that layout. An edit only brings a long
    // word in; a text put in whole decides afresh (fitWrapping).
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [box, document](int position, int, int added) {
                         for (QTextBlock block = document->findBlock(position);
                              block.isValid() && block.position() <= position + added;
                              block = block.next()) {
                             if (block.length() > longWordLength && holdsLongWord(block.text())) {
                                 setWrapping(box, true);
                                 return;
                             }
                         }
                     });
}

void fitWrapping(QPlainTextEdit* box, const QString& text)
{
    setWrapping(box, holdsLongWord(text));
}
