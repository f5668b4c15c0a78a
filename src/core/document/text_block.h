#pragma once

#include "core/document/block.h"
#include "core/document/text_style.h"

#include <QString>

#include <memory>

class QTextLayout;

namespace korvi::core::document {

// A text wrapped at word boundaries (inside a word only when one word is wider than
// the block), each line aligned as its style says. Line feeds start new lines; an
// empty text still takes the height of one line.
class TextBlock final : public Block
{
public:
    TextBlock(QString text, TextStyle style);
    ~TextBlock() override;

    const QString &text() const { return m_text; }
    const TextStyle &style() const { return m_style; }

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    // The point size the text is drawn at when laid out `width` wide: the style's,
    // or less for a text that shrinks to fit.
    qreal fittedPointSize(qreal width) const;

private:
    struct Laid;
    const Laid &laidOut(qreal width) const;

    QString m_text;
    TextStyle m_style;
    // Laying out is the costly part of a document; a block is measured then painted
    // at the same width, so the last layout is kept.
    mutable std::optional<qreal> m_naturalWidth;
    mutable std::unique_ptr<Laid> m_laid;
};

} // namespace korvi::core::document
