#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

// A quick reader of the plain XML that vocabulary programs write: UTF-8,
// elements with quoted attributes, text with the five predefined and numeric
// character references, comments, CDATA, a DOCTYPE without an internal
// subset. It gives the same tokens as QXmlStreamReader, several times
// faster, for exactly these files; at anything else (another encoding,
// namespaces, entity declarations, a fault in the document) it stops with
// unsupported() set, and the caller reads the file with QXmlStreamReader,
// which says what is wrong and where.
class FastXml {
public:
    using TokenType = QXmlStreamReader::TokenType;

    explicit FastXml(const QByteArray& bytes);

    // StartElement, EndElement, Characters (inside the root element only),
    // EndDocument, or Invalid when the document is not one it reads.
    TokenType readNext();
    bool atEnd() const { return m_done; }
    bool unsupported() const { return m_unsupported; }

    QLatin1StringView name() const { return m_name; }
    QString nameString() const { return QString(m_name); }
    QString attribute(QLatin1StringView name) const;
    // As written, references and all; empty when there is none.
    QByteArrayView rawAttribute(QLatin1StringView name) const;
    void appendText(QString& text) const;
    qint64 lineNumber();

private:
    TokenType stop();
    bool validateBytes() const;
    bool readName(QLatin1StringView& name);
    TokenType readStartTag();
    TokenType readEndTag();
    bool skipPast(QByteArrayView end);
    bool skipDoctype();
    bool readDeclaration();
    // Appends the decoded text with XML's line-end rules; every reference in
    // it must be one referencesKnown() accepts.
    static void decodeInto(QByteArrayView raw, QString& out, bool attribute);
    static void appendPlain(QByteArrayView part, QString& out, bool attribute);
    static bool referencesKnown(QByteArrayView raw);
    static char32_t referenceValue(QByteArrayView name);

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_done = false;
    bool m_unsupported = false;
    bool m_sawRoot = false;
    bool m_rootClosed = false;
    bool m_sawDoctype = false;
    bool m_pendingEnd = false; // after <name/>: its end comes next
    QList<QLatin1StringView> m_open;
    QLatin1StringView m_name;
    struct Attribute {
        QLatin1StringView name;
        QByteArrayView value;
    };
    QList<Attribute> m_attributes;
    QByteArrayView m_text;
    bool m_textIsRaw = false; // CDATA: no references
    // Lines counted up to m_countedTo.
    qint64 m_line = 1;
    qsizetype m_countedTo = 0;
};
