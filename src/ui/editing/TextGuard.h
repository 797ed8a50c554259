#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps out of the entry boxes every character a word file cannot store (a
// double quote, or one outside Windows-1252), however it comes in: typed,
// pasted, dropped or sent by the accent keys. The rest of a paste stays.
// Each refusal is signalled, for the window to show.
class TextGuard : public QObject {
    Q_OBJECT

public:
    explicit TextGuard(QObject* parent = nullptr);

    void guard(QLineEdit* box);
    void guard(QPlainTextEdit* box);

    // "The character "ł" cannot be stored in a word file and was left out.",
    // "A double quote (") cannot be ..."
    static QString refusalText(const QString& character);

signals:
    void refused(QWidget* box, const QString& message);

private:
    void refuse(QWidget* box, const QString& character);
    void clean(QPlainTextEdit* box);

    bool m_cleaning = false;
};
