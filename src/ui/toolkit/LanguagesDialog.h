#pragma once

#include "model/ListLanguages.h"

#include <QDialog>

#include <array>

class QComboBox;

// File > Languages…: the language of the list's foreign words and of each
// translation, each in a box that lists the languages Qt knows by their
// English and their own names, and takes a name typed in. OK gives the
// languages as the boxes hold them: a box left as it was keeps its language
// exactly, a language named in a box gets its locale, and any other text
// is kept as a name alone.
class LanguagesDialog : public QDialog {
    Q_OBJECT

public:
    explicit LanguagesDialog(const ListLanguages& current, QWidget* parent = nullptr);

    static constexpr int rows = 6; // the foreign word, then the five translations

    ListLanguages languages() const;
    // The box of a row: 0 the foreign word, 1 to 5 the translations.
    QComboBox* box(int row) const { return m_boxes[size_t(row)]; }

private:
    ListLanguages m_current;
    std::array<QComboBox*, rows> m_boxes{};
    std::array<QString, rows> m_shown; // what each box showed at first
};
