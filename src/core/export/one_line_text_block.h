#pragma once

#include "core/document/text_block.h"

#include <QString>

#include <memory>

namespace korvi::core::exporting {

// A text kept on one line: when it is wider than its place, its end is cut and
// replaced by "…", so that a table row never grows with a long name.
class OneLineTextBlock final : public document::Block
{
public:
    OneLineTextBlock(const QString &text, document::TextStyle style);

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    // The text as painted `width` wide.
    QString shownText(qreal width) const;

private:
    const document::TextBlock &fitted(qreal width) const;

    QString m_text;
    document::TextStyle m_style;
    std::shared_ptr<const document::TextBlock> m_full;
    // A block is measured then painted at the same width: the last cut is kept.
    mutable qreal m_fittedWidth = -1;
    mutable std::shared_ptr<const document::TextBlock> m_fitted;
};

// A block given exactly `width` points in a row, whatever its content's width.
class FixedWidthBlock final : public document::Block
{
public:
    FixedWidthBlock(document::BlockPtr child, qreal width);

    qreal naturalWidth() const override { return m_width; }
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    document::BlockPtr m_child;
    qreal m_width;
};

document::BlockPtr fixedWidth(document::BlockPtr child, qreal width);

} // namespace korvi::core::exporting
