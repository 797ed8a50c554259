#pragma once

#include "wordfile/LargeBuffer.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringEncoder>
#include <QStringView>

#include <algorithm>
#include <cstring>

// Builds a large UTF-8 text in one buffer: texts are encoded straight into
// it, with no UTF-16 copy of the whole, which on the largest list would be
// some 50 MB written once and thrown away.
class Utf8Writer {
public:
    explicit Utf8Writer(qsizetype expectedBytes)
    {
        m_bytes.resize(expectedBytes);
        adviseHugePages(m_bytes.data(), m_bytes.size());
    }

    void append(QLatin1StringView ascii)
    {
        char* at = room(ascii.size());
        std::memcpy(at, ascii.data(), static_cast<size_t>(ascii.size()));
        m_length += ascii.size();
    }
    void append(char c)
    {
        *room(1) = c;
        ++m_length;
    }
    void append(QStringView text)
    {
        char* at = room(m_encoder.requiredSpace(text.size()));
        m_length = m_encoder.appendToBuffer(at, text) - m_bytes.data();
    }
    void appendNumber(qint64 number)
    {
        char digits[24];
        char* end = digits + sizeof digits;
        char* at = end;
        // Counted as negative, where the most negative number fits too.
        qint64 rest = number < 0 ? number : -number;
        do {
            *--at = static_cast<char>('0' - rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (number < 0)
            *--at = '-';
        append(QLatin1StringView(at, end - at));
    }

    QByteArray take()
    {
        m_bytes.truncate(m_length);
        return std::move(m_bytes);
    }

private:
    char* room(qsizetype size)
    {
        if (m_length + size > m_bytes.size()) {
            m_bytes.resize(std::max(m_bytes.size() * 2, m_length + size));
            adviseHugePages(m_bytes.data(), m_bytes.size());
        }
        return m_bytes.data() + m_length;
    }

    QByteArray m_bytes;
    qsizetype m_length = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};
