#pragma once

#include "model/WordEntry.h"

#include <QList>
#include <QMap>
#include <QStringList>

// An entry with the texts a test needs; the others stay empty.
inline WordEntry wordEntry(qint16 priority, const QString& foreign = {}, const QString& first = {},
                           const QString& phrases = {}, const QString& second = {})
{
    WordEntry e;
    e.priority = priority;
    e.foreign = foreign;
    e.translation1 = first;
    e.translation2 = second;
    e.phrases = phrases;
    return e;
}

// Words named by their priority and place, so a test reads which word it
// sees: "p4-2" is the second word of priority 4, its first translation is
// "p4-2 (t)" and its phrases "p4-2 phrases".
inline QList<WordEntry> wordsNamedByPriority(const QList<qint16>& priorities)
{
    QList<WordEntry> words;
    QMap<int, int> seen;
    for (qint16 p : priorities) {
        const QString name = QStringLiteral("p%1-%2").arg(p).arg(++seen[p]);
        words << wordEntry(p, name, name + QStringLiteral(" (t)"),
                           name + QStringLiteral(" phrases"));
    }
    return words;
}

// The foreign words of a list, in its order.
inline QStringList foreignWords(const QList<WordEntry>& list)
{
    QStringList words;
    for (const WordEntry& e : list)
        words << e.foreign;
    return words;
}

// The priorities of a list, in its order.
inline QList<qint16> priorities(const QList<WordEntry>& list)
{
    QList<qint16> all;
    for (const WordEntry& e : list)
        all << e.priority;
    return all;
}
