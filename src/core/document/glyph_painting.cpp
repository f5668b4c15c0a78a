#include "core/document/glyph_painting.h"

#include <QCache>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRawFont>

namespace korvi::core::document::internal {

namespace {

// Pictures of colour glyphs are drawn this many times finer than a point, which
// prints sharply up to about 430 dots per inch.
constexpr qreal kEmojiScale = 6.0;

QMutex &glyphMutex()
{
    static QMutex mutex;
    return mutex;
}

bool isColourFont(const QRawFont &font)
{
    static QHash<QString, bool> known;
    const QString key = font.familyName() + QLatin1Char('/') + font.styleName();
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    const bool colour = !font.fontTable("CBDT").isEmpty() || !font.fontTable("COLR").isEmpty()
                        || !font.fontTable("sbix").isEmpty() || !font.fontTable("SVG ").isEmpty();
    known.insert(key, colour);
    return colour;
}

// The picture of one colour glyph, in the box from the ascent to the descent and
// over its advance. Kept, so that a PDF holds one picture however often it repeats.
QImage colourGlyphImage(const QRawFont &font, quint32 glyph, const QSizeF &box)
{
    static QCache<QString, QImage> cache(512);
    const QString key = font.familyName() + QLatin1Char('/') + QString::number(glyph)
                        + QLatin1Char('/') + QString::number(font.pixelSize());
    if (const QImage *kept = cache.object(key))
        return *kept;
    const QSize pixels = (box * kEmojiScale).toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        imagePainter.scale(kEmojiScale, kEmojiScale);
        QGlyphRun one;
        one.setRawFont(font);
        one.setGlyphIndexes({glyph});
        one.setPositions({QPointF(0, font.ascent())});
        imagePainter.drawGlyphRun(QPointF(0, 0), one);
    }
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace

void paintGlyphRun(QPainter &painter, const QPointF &origin, const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    const QMutexLocker lock(&glyphMutex());
    if (!isColourFont(font)) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QSizeF box(advances.value(i).x(), font.ascent() + font.descent());
        if (box.width() <= 0 || box.height() <= 0)
            continue;
        const QImage image = colourGlyphImage(font, glyphs.at(i), box);
        const QPointF topLeft = origin + positions.at(i) - QPointF(0, font.ascent());
        painter.drawImage(QRectF(topLeft, box), image);
    }
}

} // namespace korvi::core::document::internal
