#pragma once

#include "ImportResult.h"

#include <QStringList>

#include <optional>

// A row or entry as a reader found it, before it is fitted into a word list.
struct RawEntry {
    QStringList words; // the foreign word, then the translations, any number
    QStringList notes; // what goes to the phrases, joined by line breaks
    std::optional<qint16> priority;
    int line = 0;
};

// Fits the rows of a file into entries a word file can hold and notes every
// loss on the way: characters a word file cannot store are left out, texts
// are cut at maxTextLength, words past the fifth translation are left
// out, rows without any text are skipped (and only counted: empty rows lose
// nothing), rows left without text by the characters left out are skipped.
// Every text is fitted as fittedText() says: the foreign word and the
// translations on one line.
class EntryCollector {
public:
    explicit EntryCollector(ImportResult& result) : m_result(result) {}

    // False once the entries kept would pass the most a word file holds
    // (skipped rows do not count); the result then fails with TooManyWords.
    bool add(RawEntry& raw);
    void skipUnreadable(int line);

private:
    void note(ImportLoss::Kind kind, int entry, int line);

    ImportResult& m_result;
};

// How an imported text is fitted. White space around it is trimmed (a
// blank at an end would make every typed answer wrong). The foreign word and
// the translations are OneLine, as the answer box takes no line break: each
// run of line breaks (CR, LF, CR LF, U+0085, U+2028, U+2029) with the white
// space around it becomes "; ", so "dog<br>pet" is "dog; pet". The phrases
// keep their lines.
enum class TextShape { OneLine, Lines };
QString fittedText(const QString& text, TextShape shape);
// An entry with each text fitted as an import fits it: what the program's
// own export of the entry reads back as.
WordEntry fittedEntry(WordEntry entry);

// New words start at priority 5.
inline constexpr qint16 newWordPriority = 5;

// A file's text as characters: a byte order mark names the encoding (UTF-8,
// UTF-16); without one, UTF-16 is told by its zero bytes, text that is valid
// UTF-8 is taken as UTF-8, and anything else as Windows-1252, as
// spreadsheets of Western locales write it.
QString decodeText(QByteArrayView bytes);
