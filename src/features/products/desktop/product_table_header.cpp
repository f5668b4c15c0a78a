/*
 * A horizontal header that paints each section from the model's header data (colour, alignment and
 * label) on white with a bottom rule. Sections stay clickable, and the built-in sort indicator is
 * hidden, so only what the model returns is drawn.
 */
#include "features/products/desktop/product_table_header.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"

#include <QPainter>

namespace korvi::products {

ProductTableHeader::ProductTableHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
}

void ProductTableHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Without a model there is no header data to read, so nothing is drawn.
    if (!model())
        return;
    painter->save();
    painter->fillRect(rect, ui::colors::white);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), ui::colors::line);
    painter->setFont(ui::appFont(600, 11));
    painter->setPen(model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole).value<QColor>());
    const int alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt();
    // The inset of 8 on each side matches the delegate's cell padding, so the labels line up with
    // the column text.
    painter->drawText(rect.adjusted(8, 0, -8, 0), alignment,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace korvi::products
