#pragma once

#include "model/Limits.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps out of the entry boxes every character a word file cannot store (a
// double quote, or half of a surrogate pair), however it comes in: typed,
// pasted, dropped or sent by the accent keys. The rest of a paste stays.
// It also keeps a box from growing past its limit (one-line boxes
// `lineLimit`, the phrases box `phrasesLimit`), cutting the end of what
// came in, never inside a character. Each refusal and cut is signalled, for
// the window to show.
// In the toolkit's filtered boxes, a paste or drop is cleaned before the box
// takes it in, so a huge one is never stored or laid out whole.
//
// The guard looks only at what comes in: the text already in a box, and a
// text the program shows there (`showText`), stays exactly as it is, longer
// than the limit or with a line break in a one-line box.
class TextGuard : public QObject {
    Q_OBJECT

public:
    static constexpr int lineLimit = maxTextLength;
    static constexpr int phrasesLimit = 100000;

    explicit TextGuard(QObject* parent = nullptr);

    void guard(QLineEdit* box);
    void guard(QPlainTextEdit* box);

    // Puts a stored text into a box, guarded or not, unchanged.
    static void showText(QLineEdit* box, const QString& text);
    static void showText(QPlainTextEdit* box, const QString& text);

    // "A double quote (") cannot be stored in a word file and was left out."
    static QString refusalText(const QString& character);
    // "This box holds at most 32767 characters: the last 12 that came in
    // were left out."
    static QString cutText(qsizetype cut, int limit);

signals:
    void refused(QWidget* box, const QString& message);

private:
    // Notes what was left out (`character`, the first one) and cut.
    void refuse(QWidget* box, const QString& character, qsizetype cut, int limit);
};
