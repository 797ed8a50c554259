/*
 * Converts between file-name bytes and QString without losing a byte: valid UTF-8 decodes as
 * usual, and each byte outside a valid sequence becomes U+DC00 plus that byte. fileNameBytes turns
 * those held units back into their bytes. displayedFileName hides the held units for showing.
 * sameFile compares names by device and inode after turning both back into bytes.
 */
#include "FileName.h"

#include <QDir>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only bytes 0x80..0xFF are ever held, because a lone byte below 0x80 is always valid, so held
// units lie in 0xDC80..0xDCFF.
constexpr char16_t heldByteBase = 0xDC00;

bool isHeldByte(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when
// the bytes there are no valid sequence (overlong, a surrogate, cut short).
int validSequence(QByteArrayView bytes, qsizetype at, char32_t& codePoint)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only begin an overlong two-byte form, and 0xF5 and above would
    // pass U+10FFFF, so they are held bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 decodes to 0xD800, a
    // surrogate. Both are rejected.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(bytes, at, codePoint);
        // One byte is held at a time: in C3 28 the C3 becomes U+DCC3 and 28 is then read again as
        // '('.
        if (length == 0) {
            name.append(QChar(char16_t(heldByteBase + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        const char32_t one[] = {codePoint};
        name.append(QString::fromUcs4(one, 1));
        at += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Ordinary text between held units goes through toUtf8 as one run, which keeps surrogate pairs
    // together.
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(name).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A held byte stands alone; one after a high surrogate would be half
        // of a pair, which valid UTF-8 never held.
        const bool afterHigh = i > 0 && name[i - 1].isHighSurrogate();
        if (isHeldByte(c) && !afterHigh) {
            flushRun(i);
            bytes.append(static_cast<char>(c - heldByteBase));
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

QString displayedFileName(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool afterHigh = i > 0 && shown[i - 1].isHighSurrogate();
        if (isHeldByte(shown[i].unicode()) && !afterHigh)
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString absoluteFileName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    char buffer[PATH_MAX];
    // If getcwd fails, the name comes back still relative.
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return name;
    return QDir::cleanPath(fileNameFromBytes(QByteArrayView(buffer)) + QLatin1Char('/') + name);
}

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {
    }, second{};
    // Device and inode decide, so another spelling, a hard link or a symbolic link (stat follows
    // it) matches; a missing file makes stat fail and the result false.
    return ::stat(fileNameBytes(a).constData(), &first) == 0 &&
           ::stat(fileNameBytes(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
