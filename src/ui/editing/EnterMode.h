#pragma once

#include "rules/ListEdits.h"

#include <QCollator>
#include <QObject>

struct AppState;
class Dialogs;
class Form1;
class ModeOwner;

// Enter mode: one entry of the open list at a time, paged with HScroll1, and
// the commands that work on the list as a whole or on the entry on display
// (Delete, Sort, Mix). Add and correct mode return here through it.
class EnterController : public QObject {
    Q_OBJECT

public:
    EnterController(Form1& form, AppState& state, Dialogs& dialogs, ModeOwner& modes);

    // Enter mode on entry 1 (or the empty screen for an empty list).
    void startEnterMode();
    // Enter mode on the entry at browsePos, as after adding, correcting or
    // deleting.
    void returnToBrowsePos();
    // Shows entry browsePos and its number; nothing for an empty list.
    void showEntry();

    void deleteEntry();
    void sort();
    void mix();
    // Shuffles the open list under the busy pointer (lists of more than two
    // words only); nothing is shown.
    void mixWords();

    // The collation of the user's locale, without regard to case, unless a
    // test sets another. Sort uses it when the list's foreign language is
    // not known; otherwise that language's own.
    void setCollator(const QCollator& collator) { m_collator = collator; }
    void setRandomSource(RandomSource source) { m_random = std::move(source); }

private:
    void showBrowsePos();
    // HScroll1 to 1..wordCount on browsePos (0..0 for an empty list). Qt
    // would clamp and signal on each of minimum, maximum and value; the
    // change handler is kept out and the entry shown once, afterwards.
    void setScrollBar();
    void onScrolled(int position);

    Form1& m_form;
    AppState& m_state;
    Dialogs& m_dialogs;
    ModeOwner& m_modes;
    QCollator m_collator;
    RandomSource m_random;
};
