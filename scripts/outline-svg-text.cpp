// Writes an SVG picture with its <text> elements turned into <path>s: the
// letters' outlines as Qt shapes them in the fonts installed here. A picture
// whose letters are outlines draws without a font, so the start-up notice
// and the banner load no font to be drawn, and look the same on every
// machine. Built and run by scripts/outline-svg-text.sh.
//
//   outline-svg-text SOURCE.svg OUTPUT.svg
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

QString number(qreal value)
{
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString pathData(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0)
                parts << QStringLiteral("Z");
            parts << QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            parts << QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x),
                              number(end.y));
            i += 2;
        }
    }
    if (!parts.isEmpty())
        parts << QStringLiteral("Z");
    return parts.join(QLatin1Char(' '));
}

// The outline of one <text>, as a picture renderer would place it.
QPainterPath outline(const QXmlStreamAttributes& a, const QString& text)
{
    QFont font;
    QStringList families;
    for (const QString& family :
         a.value(QLatin1String("font-family")).toString().split(QLatin1Char(',')))
        families << family.trimmed();
    font.setFamilies(families);
    font.setPixelSize(a.value(QLatin1String("font-size")).toInt());
    font.setBold(a.value(QLatin1String("font-weight")) == u"bold");
    font.setItalic(a.value(QLatin1String("font-style")) == u"italic");
    if (a.hasAttribute(QLatin1String("letter-spacing")))
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              a.value(QLatin1String("letter-spacing")).toDouble());
    qreal x = a.value(QLatin1String("x")).toDouble();
    const qreal y = a.value(QLatin1String("y")).toDouble();
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (a.value(QLatin1String("text-anchor")) == u"middle")
        x -= width / 2;
    else if (a.value(QLatin1String("text-anchor")) == u"end")
        x -= width;
    QPainterPath path;
    path.addText(x, y, font, text);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: outline-svg-text SOURCE.svg OUTPUT.svg\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader reader(&in);
    reader.setNamespaceProcessing(false); // elements written back as they are named
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"text") {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString text = reader.readElementText();
            writer.writeEmptyElement(QStringLiteral("path"));
            writer.writeAttribute(QStringLiteral("fill"),
                                  attributes.value(QLatin1String("fill")).toString());
            writer.writeAttribute(QStringLiteral("d"), pathData(outline(attributes, text)));
        } else if (reader.isStartDocument()) {
            continue;
        } else if (!reader.isWhitespace()) {
            writer.writeCurrentToken(reader);
        }
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
