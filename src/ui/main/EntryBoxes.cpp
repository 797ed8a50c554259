/*
 * Moves one entry's seven texts between a WordEntry and the window's boxes. The six single-line
 * boxes are walked as one list, indexed by field number 0 to 5. The phrases box Text7 is handled
 * on its own. Each function works only on the Form1 it is given and keeps no state between calls.
 */
#include "EntryBoxes.h"

#include "model/WordEntry.h"
#include "ui/main/Form1.h"
#include "ui/toolkit/AutoSizeLabel.h"
#include "ui/toolkit/FieldBoxes.h"
#include "ui/toolkit/LongWords.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

QList<QLineEdit*> lineBoxes(const Form1& form)
{
    // The order here is the field index: Text1 is field 0 and Text6 is field 5. Reordering this
    // list would swap fields between boxes.
    return {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5, form.Text6};
}

} // namespace

void clearEntryBoxes(Form1& form)
{
    for (QLineEdit* box : lineBoxes(form)) {
        box->clear();
        box->setToolTip({});
    }
    fitWrapping(form.Text7, {});
    form.Text7->clear();
    form.Text7->setToolTip({});
}

void putEntryTexts(Form1& form, const WordEntry& entry)
{
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field)
        showField(boxes[field], entry.text(field));
    showPhrases(form.Text7, entry.phrases);
}

WordEntry entryTexts(const Form1& form, const WordEntry* shown)
{
    WordEntry entry;
    const QList<QLineEdit*> boxes = lineBoxes(form);
    for (int field = 0; field < boxes.size(); ++field)
        entry.text(field) = typedField(boxes[field], shown ? shown->text(field) : QString());
    entry.phrases = typedPhrases(form.Text7, shown ? shown->phrases : QString());
    return entry;
}

bool entryBoxesEmpty(const Form1& form)
{
    for (QLineEdit* box : lineBoxes(form)) {
        if (!box->text().isEmpty())
            return false;
    }
    // Only emptiness of the text is tested, so a box holding just a space counts as filled.
    return form.Text7->document()->isEmpty();
}

void showPosition(Form1& form, int position, int count)
{
    // Any position below 1 gives the bare caption, not only 0.
    setLabelText(form.Label14, position > 0
                                   ? QStringLiteral("Number: %1 of %2").arg(position).arg(count)
                                   : QStringLiteral("Number: "));
}
