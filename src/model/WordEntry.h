#pragma once

#include <QString>
#include <QtGlobal>

// One vocabulary entry. The field order is the order on disk and in the
// entry boxes Text1 to Text7.
struct WordEntry {
    qint16 priority = 0;
    QString foreign;
    QString translation1;
    QString translation2;
    QString translation3;
    QString translation4;
    QString translation5;
    QString phrases;

    // The seven texts in record order, for code that treats them alike.
    static constexpr int textCount = 7;
    const QString& text(int index) const;
    QString& text(int index);

    friend bool operator==(const WordEntry&, const WordEntry&) = default;
};
