#include "TallScripts.h"

#include "TallScriptsCache.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRectF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

const QStringList& tallScriptSamples()
{
    static const QStringList samples{
        QStringLiteral("Hxgjpq"),
        QStringLiteral("Ệ Ở ỗ ự Ẫ Ặ"),          // Vietnamese: two marks on one letter
        QStringLiteral("Ωψ Жщ"),                // Greek, Cyrillic
        QStringLiteral("كتابٍ لُغةً ٱللَّٰهُ"),        // Arabic: marks stacked on a shadda
        QStringLiteral("שָׁלוֹם"),                 // Hebrew with points
        QStringLiteral("हिन्दी कृपया ग्रंथ"),       // Devanagari: signs above and below
        QStringLiteral("ที่นั่ง ปู่ ญู"),              // Thai: marks stacked above and below
        QStringLiteral("漢字かな國한글"),       // CJK
        QStringLiteral("😀👍🏽🇬🇷"), // emoji
    };
    return samples;
}

namespace {

// How far a text reaches above and below its baseline: its line (the
// ascent and descent of every font it is drawn in) or its ink, whichever
// reaches further. The ink is found by drawing the text, since marks placed
// by the font's positioning rules (an Arabic vowel sign on a shadda, Thai
// tone marks) can stand above what the glyphs' own boxes say.
struct Reach {
    qreal above = 0;
    qreal below = 0;
};

Reach reachOf(const QString& text, const QFont& font, const QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Reach reach{line.ascent(), line.descent()};
    const qreal height = line.height();
    const int baseline = static_cast<int>(std::ceil(2 * height));
    QImage ink(static_cast<int>(std::ceil(line.naturalTextWidth())) + 8, 2 * baseline,
               QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(4, baseline - line.ascent()));
    }
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        if (std::any_of(row, row + ink.width(), [](QRgb p) { return qAlpha(p) != 0; })) {
            reach.above = std::max(reach.above, qreal(baseline - y));
            reach.below = std::max(reach.below, qreal(y + 1 - baseline));
        }
    }
    return reach;
}

// The shapes of the samples measured earlier, on this font set-up.
TallScriptsCache& cache()
{
    static TallScriptsCache cache(
        tallScriptsCachePath(),
        QCryptographicHash::hash(fontSetupFingerprint() + tallScriptSamples().join(u'\n').toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex(),
        tallScriptSamples().size());
    return cache;
}

// How each sample reaches in a font, in parts of the font's own ascent, and
// the height of its bounding rectangle the same way. Measured once a face
// at a large size and scaled: drawing the samples at every size a window
// passes through while it is resized took 50 ms a size. Kept between runs,
// as measuring takes longer than the rest of the start-up.
const QList<SampleShape>& shapesOf(const QFont& font)
{
    static QHash<QString, QList<SampleShape>> known;
    QFont reference = font;
    reference.setPixelSize(64);
    const QString key = reference.key();
    auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    if (std::optional<QList<SampleShape>> kept = cache().find(key))
        return *known.insert(key, *kept);
    const QFontMetricsF metrics(reference);
    QList<SampleShape> shapes;
    for (const QString& sample : tallScriptSamples()) {
        const Reach reach = reachOf(sample, reference, nullptr);
        shapes.append({reach.above / metrics.ascent(), reach.below / metrics.ascent(),
                       metrics.boundingRect(sample).height() / metrics.ascent()});
    }
    cache().store(key, shapes);
    return *known.insert(key, shapes);
}

int up(qreal pixels)
{
    return static_cast<int>(std::ceil(pixels - 0.01)); // no whole row for a rounding error
}

} // namespace

int tallLineHeight(const QFont& font, const QPaintDevice* device)
{
    const qreal ascent = QFontMetricsF(font, device).ascent();
    int tallest = QFontMetrics(font, device).height();
    for (const SampleShape& shape : shapesOf(font))
        tallest = std::max(tallest, up(shape.above * ascent) + up(shape.below * ascent));
    return tallest;
}

int tallTextAreaHeight(const QFont& font, const QPaintDevice* device)
{
    // A one-line box puts the baseline at the top of a line as tall as the
    // text's bounding rectangle (at least the font's height) plus the box
    // font's own ascent, and centres that line in its text area. The area
    // must hold whatever the text reaches above and below that baseline.
    const QFontMetrics metrics(font, device);
    const qreal ascent = QFontMetricsF(font, device).ascent();
    int least = metrics.height();
    for (const SampleShape& shape : shapesOf(font)) {
        const int line = std::max(up(shape.line * ascent), metrics.height());
        // A row more each way: the box puts the line at a fraction of a
        // pixel, and the smoothing of the glyphs' edges then inks one more.
        const int above = up(shape.above * ascent) + 1 - metrics.ascent();
        const int below = metrics.ascent() + up(shape.below * ascent) + 1;
        int area = line;
        while ((area - line + 1) / 2 < above || (area - line + 1) / 2 + below > area)
            ++area;
        least = std::max(least, area);
    }
    return least;
}

int lineBoxHeight(const QLineEdit& box, const QFont& font)
{
    // The box's frame and margins, as the box reckons them where it paints
    // (the style option as QLineEdit fills it).
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect(0, 0, 100, 100);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    const int chrome = option.rect.height() - contents.height() + margins.top() + margins.bottom();
    return chrome + tallTextAreaHeight(font, &box);
}
