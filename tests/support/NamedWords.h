#pragma once

#include "model/WordEntry.h"

#include <QList>
#include <QMap>

// Words named by their priority and place, so a test reads which word it
// sees: "p4-2" is the second word of priority 4, its first translation is
// "p4-2 (t)" and its phrases "p4-2 phrases".
inline QList<WordEntry> wordsNamedByPriority(const QList<qint16>& priorities)
{
    QList<WordEntry> words;
    QMap<int, int> seen;
    for (qint16 p : priorities) {
        WordEntry e;
        e.priority = p;
        e.foreign = QStringLiteral("p%1-%2").arg(p).arg(++seen[p]);
        e.translation1 = e.foreign + QStringLiteral(" (t)");
        e.phrases = e.foreign + QStringLiteral(" phrases");
        words << e;
    }
    return words;
}
