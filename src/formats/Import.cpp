#include "Import.h"

#include "DelimitedText.h"
#include "Kvtml.h"
#include "wordfile/FileReading.h"
#include "wordfile/Utf8Text.h"
#include "wordfile/WordFile.h"

namespace {

ImportResult fromWordFile(const QByteArray& bytes)
{
    ImportResult result;
    result.format = ImportFormat::WordFile;
    const WordFileResult read = decodeWordFile(bytes, result.entries);
    result.code = read.code;
    if (read.code == FailureCode::TooManyWords)
        result.reason =
            QStringLiteral("it holds more words than Lexiprobe can keep (%1)").arg(maxWords);
    return result;
}

ImportResult failure(FailureCode code)
{
    ImportResult result;
    result.code = code;
    return result;
}

} // namespace

bool looksLikeWordFile(QByteArrayView bytes)
{
    // The first record as far as the bytes go: a priority, then seven quoted
    // texts separated by commas, then a line end. A spreadsheet's CSV of a
    // number and quoted texts parts from it by its number of fields. A UTF-8
    // word file starts with its byte order mark.
    if (bytes.startsWith(utf8Mark))
        bytes = bytes.sliced(utf8Mark.size());
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    if (i < n && bytes[i] == '-')
        ++i;
    const qsizetype digits = i;
    while (i < n && bytes[i] >= '0' && bytes[i] <= '9')
        ++i;
    if (i == digits || i >= n || bytes[i] != ',')
        return false;
    ++i;
    for (int field = 0; field < WordEntry::textCount; ++field) {
        if (i >= n)
            return field > 0;
        if (bytes[i] != '"')
            return false;
        const qsizetype close = bytes.indexOf('"', i + 1);
        if (close < 0)
            return true; // the bytes end inside the text
        i = close + 1;
        if (i >= n)
            return true;
        const bool last = field == WordEntry::textCount - 1;
        if (last)
            return bytes[i] == '\r' || bytes[i] == '\n';
        if (bytes[i] != ',')
            return false;
        ++i;
    }
    return false;
}

ImportResult importBytes(QByteArray bytes)
{
    if (looksLikeXml(bytes))
        return readKvtml(std::move(bytes));
    if (looksLikeWordFile(bytes))
        return fromWordFile(bytes);
    return readDelimitedText(bytes);
}

ImportResult importFile(const QString& path)
{
    FileContents file = readFileBytes(path);
    if (!file.ok())
        return failure(file.code);
    return importBytes(std::move(file.bytes));
}
