#include "Program.h"

#include <QAction>

Program::Program(const ProgramSeams& seams)
    : form(seams.tickers), window{form, state, seams.dialogs, seams.ui, sizer, modes, list},
      main(window, seams.tickers),
      wordList(
          state, [this] { return modes.current() == Mode::Idle || modes.current() == Mode::Enter; },
          &form)
{
    connectWordList();
}

void Program::connectWordList()
{
    QObject::connect(form.WordList, &QAction::triggered, &wordList, &WordListWindow::showForSearch);
    // It follows the list while it is open, as the list tells its changes.
    // A search typed for one list is not kept for the next.
    QObject::connect(&list, &OpenList::replaced, &wordList, &WordListWindow::anotherList);
    QObject::connect(&list, &OpenList::entriesChanged, &wordList, [this] {
        if (wordList.isVisible())
            wordList.listChanged();
    });
    // Its headers name the languages of the list.
    QObject::connect(&list, &OpenList::languagesChanged, &wordList,
                     [this] { wordList.setLanguages(state.languages); });
    wordList.setLanguages(state.languages);
    // An entry chosen there is shown in enter mode, from idle or enter mode.
    QObject::connect(&wordList, &WordListWindow::entryChosen, &form, [this](int position) {
        state.browsePos = position;
        editing.enter.returnToBrowsePos();
        form.raise();
        form.activateWindow();
    });
    // The file keys work there as in the main window, exactly while their
    // items are enabled.
    wordList.addActions({form.New, form.Load, form.Save, form.SaveAs, form.Exit});
}

void Program::start(const std::optional<QString>& file)
{
    files.offerUnfinishedSavesWhenStarted(main);
    if (file)
        imports.openWhenStarted(main, files, *file);
    main.startUp();
}
