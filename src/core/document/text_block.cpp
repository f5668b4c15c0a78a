/*
 * Lays out text in points on the shared 72 dpi device and paints it as glyph runs. naturalWidth()
 * measures one unwrapped layout and caches the result. laidOut() builds and caches the layout for
 * the last width it was asked for. That layout is either wrapped to the width or, for
 * shrink-to-fit text, unwrapped at a reduced point size. height() and paint() both go through
 * laidOut(), so measuring and then painting at one width lays out the text only once.
 */
#include "core/document/text_block.h"

#include "core/document/glyph_painting.h"
#include "core/document/point_device.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>


namespace korvi::core::document {

namespace {

// Wide enough for any line that must not wrap.
constexpr qreal kUnlimitedWidth = 1.0e7;

QString withLineSeparators(QString text)
{
    // CRLF pairs are replaced first, so a Windows line end becomes one separator rather than a
    // stray carriage return followed by a separator.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // QTextLayout treats a line separator as a forced line break within the single paragraph it
    // lays out.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

QFont pointFont(const QFont &font, qreal pointSize)
{
    QFont sized(font);
    sized.setPointSizeF(pointSize);
    // Advances as the font designs them, not as a 72 dpi screen would round them.
    sized.setHintingPreference(QFont::PreferNoHinting);
    return QFont(sized, internal::pointDevice());
}

std::unique_ptr<QTextLayout> layOut(const QString &text, const QFont &font, std::optional<qreal> wrapWidth,
                                    int maxLines = 0)
{
    auto layout = std::make_unique<QTextLayout>(text, font, internal::pointDevice());
    QTextOption option;
    option.setWrapMode(wrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Design metrics keep advances unrounded, matching the unhinted font from pointFont().
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    // Text left without a line once the limit is reached is neither measured nor painted.
    while (maxLines <= 0 || layout->lineCount() < maxLines) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrapWidth ? qMax<qreal>(*wrapWidth, 0) : kUnlimitedWidth);
        line.setPosition(QPointF(0, y));
        // Lines are stacked from y = 0, so the layout's height is the sum of its line heights,
        // which is what linesHeight() adds up.
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

qreal widestLine(const QTextLayout &layout)
{
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = qMax(widest, layout.lineAt(i).naturalTextWidth());
    return widest;
}

qreal linesHeight(const QTextLayout &layout)
{
    qreal height = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        height += layout.lineAt(i).height();
    return height;
}

} // namespace

struct TextBlock::Laid
{
    qreal width = -1;
    qreal pointSize = 0;
    qreal height = 0;
    std::unique_ptr<QTextLayout> layout;
};

TextBlock::TextBlock(QString text, TextStyle style)
    : m_text(withLineSeparators(std::move(text)))
    , m_style(std::move(style))
{
}

TextBlock::~TextBlock() = default;

qreal TextBlock::naturalWidth() const
{
    if (!m_naturalWidth) {
        const auto layout = layOut(m_text, pointFont(m_style.font, m_style.font.pointSizeF()), std::nullopt);
        m_naturalWidth = widestLine(*layout);
    }
    return *m_naturalWidth;
}

qreal TextBlock::fittedPointSize(qreal width) const
{
    return laidOut(width).pointSize;
}

qreal TextBlock::height(qreal width) const
{
    return laidOut(width).height;
}

const TextBlock::Laid &TextBlock::laidOut(qreal width) const
{
    // Adding 1 keeps a width of 0 away from qFuzzyCompare, which must not be given 0. Only one
    // width is cached, so alternating between two widths lays out the text on every call.
    if (m_laid && qFuzzyCompare(m_laid->width + 1, width + 1))
        return *m_laid;
    auto laid = std::make_unique<Laid>();
    laid->width = width;
    laid->pointSize = m_style.font.pointSizeF();
    if (!m_style.shrinkToFit) {
        laid->layout = layOut(m_text, pointFont(m_style.font, laid->pointSize), width, m_style.maxLines);
    } else {
        // Advances do not scale exactly with the size: shrink again while it overflows.
        const qreal natural = naturalWidth();
        // The first guess scales linearly: a natural width of 300 in a 200-wide block gives 2/3 of
        // the style's point size.
        if (natural > width && natural > 0 && width > 0)
            laid->pointSize *= width / natural;
        laid->layout = layOut(m_text, pointFont(m_style.font, laid->pointSize), std::nullopt);
        // Up to three more passes follow, each aiming 2% under the measured ratio. For example, a
        // 205-wide line in 200 is scaled by 0.98 × 200 / 205 ≈ 0.956. A width of 0 or less skips
        // shrinking altogether.
        for (int attempt = 0; attempt < 3 && widestLine(*laid->layout) > width && width > 0; ++attempt) {
            laid->pointSize *= 0.98 * width / widestLine(*laid->layout);
            laid->layout = layOut(m_text, pointFont(m_style.font, laid->pointSize), std::nullopt);
        }
    }
    // The height comes from the lines actually laid out, so a maxLines cut or a shrunken size is
    // reflected in it.
    laid->height = linesHeight(*laid->layout);
    m_laid = std::move(laid);
    return *m_laid;
}

void TextBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const Laid &laid = laidOut(rect.width());
    const Qt::Alignment horizontal = m_style.alignment & Qt::AlignHorizontal_Mask;
    painter.save();
    painter.setPen(m_style.color);
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        // Alignment is worked out per line against the block width. A line wider than the block
        // gets no offset and starts at the left edge.
        const qreal room = qMax<qreal>(rect.width() - line.naturalTextWidth(), 0);
        qreal dx = 0;
        if (horizontal & Qt::AlignHCenter)
            dx = room / 2;
        else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
            dx = room;
        // Only a horizontal offset is added here; each line's vertical place comes from the
        // position set at layout time.
        const QPointF origin = rect.topLeft() + QPointF(dx, 0);
        for (const QGlyphRun &run : line.glyphRuns())
            internal::paintGlyphRun(painter, origin, run);
    }
    painter.restore();
}

} // namespace korvi::core::document
