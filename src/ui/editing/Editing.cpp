#include "Editing.h"

#include "model/AppState.h"
#include "ui/main/Form1.h"
#include "ui/main/ModeOwner.h"
#include "ui/main/NoteAreas.h"
#include "ui/main/OpenList.h"
#include "ui/toolkit/LongWords.h"

#include <QLineEdit>
#include <QPlainTextEdit>

Editing::Editing(const WindowContext& window)
    : enter(window.form, window.state, window.dialogs, window.modes),
      add(window.form, window.state, window.dialogs, window.modes, enter),
      correct(window.form, window.state, window.dialogs, window.modes, enter),
      accents(window.form, window.ui)
{
    Form1& form = window.form;
    for (QLineEdit* box : {form.Text1, form.Text2, form.Text3, form.Text4, form.Text5, form.Text6})
        guard.guard(box);
    guard.guard(form.Text7);
    wrapLongWordsAnywhere(form.Text7);
    QObject::connect(&guard, &TextGuard::refused, &guard,
                     [this, &form](QWidget* box, const QString& message) {
                         if (box->isVisible())
                             note.showNote(message, noteAreas(form), 4000);
                     });
    // An entry changed elsewhere (in the word list): enter mode shows its
    // new texts if it is the entry on display, and the face sees the list
    // unsaved (Save in idle mode).
    QObject::connect(
        &window.list, &OpenList::oneEntryChanged, &guard, [this, &window](int position) {
            if (window.modes.current() == Mode::Enter && position == window.state.browsePos)
                enter.showEntry();
            window.modes.refresh();
        });
}
