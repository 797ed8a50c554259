#pragma once

#include <QList>
#include <QRadioButton>

// Option buttons of one frame exclude each other. To leave none selected, or
// to select a disabled one, the exclusion is lifted while they are set.
inline void selectOnly(const QList<QRadioButton*>& options, const QRadioButton* chosen)
{
    for (QRadioButton* option : options) {
        option->setAutoExclusive(false);
        option->setChecked(option == chosen);
        option->setAutoExclusive(true);
    }
}

// The place (from 1) of the selected option, 0 when none is selected.
inline int selectedPlace(const QList<QRadioButton*>& options)
{
    for (int i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return i + 1;
    }
    return 0;
}
