#include "core/export/one_line_text_block.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

// Line breaks would make a second line: they read as blanks.
QString singleLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

OneLineTextBlock::OneLineTextBlock(const QString &text, doc::TextStyle style)
    : m_text(singleLine(text))
    , m_style(std::move(style))
    , m_full(std::make_shared<doc::TextBlock>(m_text, m_style))
{
}

qreal OneLineTextBlock::naturalWidth() const
{
    return m_full->naturalWidth();
}

const doc::TextBlock &OneLineTextBlock::fitted(qreal width) const
{
    if (m_fitted && qFuzzyCompare(m_fittedWidth + 1, width + 1))
        return *m_fitted;
    m_fittedWidth = width;
    if (m_full->naturalWidth() <= width) {
        m_fitted = m_full;
        return *m_fitted;
    }
    // The longest start of the text that fits with the ellipsis, measured the way it
    // is painted.
    const auto cut = [&](qsizetype length) {
        return std::make_shared<doc::TextBlock>(m_text.left(length).trimmed() + QChar(0x2026), m_style);
    };
    qsizetype low = 0;
    qsizetype high = m_text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (cut(middle)->naturalWidth() <= width)
            low = middle;
        else
            high = middle - 1;
    }
    m_fitted = cut(low);
    return *m_fitted;
}

QString OneLineTextBlock::shownText(qreal width) const
{
    return fitted(width).text();
}

qreal OneLineTextBlock::height(qreal) const
{
    // One line whatever the width: the height of the whole text unwrapped.
    return m_full->height(qMax<qreal>(m_full->naturalWidth(), 1) + 1);
}

void OneLineTextBlock::paint(QPainter &painter, const QRectF &rect) const
{
    const doc::TextBlock &shown = fitted(rect.width());
    // Laid out at least as wide as its own line, so that it never wraps; right and
    // centred texts still sit within `rect` since they fit it.
    const qreal width = qMax(rect.width(), shown.naturalWidth());
    shown.paint(painter, QRectF(rect.topLeft(), QSizeF(width, height(width))));
}

FixedWidthBlock::FixedWidthBlock(doc::BlockPtr child, qreal width)
    : m_child(std::move(child))
    , m_width(width)
{
}

qreal FixedWidthBlock::height(qreal width) const
{
    return m_child->height(width);
}

void FixedWidthBlock::paint(QPainter &painter, const QRectF &rect) const
{
    m_child->paint(painter, rect);
}

doc::BlockPtr fixedWidth(doc::BlockPtr child, qreal width)
{
    return std::make_shared<FixedWidthBlock>(std::move(child), width);
}

} // namespace korvi::core::exporting
