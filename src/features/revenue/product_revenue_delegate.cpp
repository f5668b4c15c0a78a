/*
 * Paints each product row of the revenue model as a fixed-height card. It reads the row and the
 * month's figures from the model by row number, not from the index's data. The card has three
 * bands: a rank badge, the name and the revenue; a track filled by barFraction against the month's
 * reference; and a details line with an optional margin badge at the right. Fixed pieces are
 * measured first, so the name and the details take the space left and are elided to fit.
 */
#include "features/revenue/product_revenue_delegate.h"

#include "core/format/ariary.h"
#include "features/revenue/product_revenue_model.h"
#include "features/revenue/product_revenue_rules.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

#include <algorithm>

namespace korvi::revenue {

namespace {

QString elidedText(const QFont &font, const QString &text, int width)
{
    // A negative width, when the neighbours take all the room, is raised to 0.
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(width, 0));
}

} // namespace

ProductRevenueDelegate::ProductRevenueDelegate(const ProductRevenueModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QSize ProductRevenueDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // No width of its own: the list stretches each card to its viewport, which narrows
    // when the scroll bar shows. A width taken from the former viewport would outgrow
    // the new one and push the cards' right edge under the bar.
    return {1, cardHeight};
}

double ProductRevenueDelegate::barFraction(qint64 revenue, qint64 reference)
{
    if (reference <= 0)
        return 0;
    // Example: 30 000 against a largest revenue of 120 000 gives 0.25; a revenue above the
    // reference still gives 1.
    return std::clamp(double(revenue) / double(reference), 0.0, 1.0);
}

void ProductRevenueDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The row number indexes the model directly, so the delegate must hold the same model the view
    // shows.
    const data::ProductRevenue &row = m_model->rowAt(index.row());
    const MonthFigures &month = m_model->month();
    // save and restore bracket every pen, brush and font change, so the view's painter comes back
    // as it was.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-px border crisp, and 4 px above and below separate
    // neighbouring cards.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 4.5, -0.5, -4.5);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(hovered ? ui::colors::brandViolet : ui::colors::line, 1));
    painter->setBrush(ui::colors::white);
    painter->drawRoundedRect(card, 14, 14);
    const QRect inner = card.toRect().adjusted(14, 10, -16, -10);

    // First line: the rank in the list shown, the name, and the revenue at the right.
    const QRect line1(inner.left(), inner.top(), inner.width(), 26);
    const ui::TextStyle rankStyle = ui::AppText::po(800, 12, ui::colors::brandViolet);
    // The rank is the row position plus one, so it follows the order shown, whatever the sort.
    const QString rank = QString::number(index.row() + 1);
    // At least 26 px, so short numbers make a circle; longer ones widen into a pill with 6 px of
    // padding on each side.
    const int rankWidth = std::max(26, QFontMetrics(rankStyle.font).horizontalAdvance(rank) + 12);
    const QRect rankBadge(line1.left(), line1.top(), rankWidth, 26);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui::colors::paleViolet);
    painter->drawRoundedRect(rankBadge, 13, 13);
    painter->setFont(rankStyle.font);
    painter->setPen(rankStyle.color);
    painter->drawText(rankBadge, Qt::AlignCenter, rank);

    const ui::TextStyle revenueStyle = ui::AppText::po(800, 15);
    const QString revenue = core::Ariary::format(row.revenue);
    const int revenueWidth = QFontMetrics(revenueStyle.font).horizontalAdvance(revenue);
    painter->setFont(revenueStyle.font);
    painter->setPen(revenueStyle.color);
    painter->drawText(line1, Qt::AlignRight | Qt::AlignVCenter, revenue);
    const ui::TextStyle nameStyle = ui::AppText::po(700, 14);
    // The name runs from 10 px after the badge to 12 px before the revenue's measured width, so a
    // long revenue narrows the name.
    const QRect name(rankBadge.right() + 10, line1.top(), line1.right() - rankBadge.right() - 10 - revenueWidth - 12,
                     line1.height());
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter, elidedText(nameStyle.font, row.name, name.width()));

    // The bar of the revenue against the month's largest.
    const QRectF track(inner.left(), line1.bottom() + 9, inner.width(), 6);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui::colors::paleViolet);
    painter->drawRoundedRect(track, 3, 3);
    const double fraction = barFraction(row.revenue, month.reference);
    // Only a positive fraction draws the fill; otherwise the bare track remains.
    if (fraction > 0) {
        painter->setBrush(ui::colors::brandViolet);
        painter->drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 3, 3);
    }

    // Last line: quantity, margin and share, with the margin's warning at the right.
    const QRect line3(inner.left(), int(track.bottom()) + 8, inner.width(), 22);
    // Starts just past the right edge, so without a badge the details run up to the line's end.
    int badgeLeft = line3.right() + 1;
    const QString warning = marginBadgeText(row.health());
    if (!warning.isEmpty()) {
        // A loss draws in red; any other health with a warning text draws in orange.
        const QColor text = row.health() == data::MarginHealth::loss ? ui::colors::dangerRed : ui::colors::warningOrange;
        const QColor ground = row.health() == data::MarginHealth::loss ? ui::colors::dangerGround
                                                                       : ui::colors::warningGround;
        const ui::TextStyle badgeStyle = ui::AppText::po(800, 10, text);
        const int width = QFontMetrics(badgeStyle.font).horizontalAdvance(warning) + 16;
        const QRect badge(line3.right() - width + 1, line3.top() + 1, width, 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ground);
        painter->drawRoundedRect(badge, 10, 10);
        painter->setFont(badgeStyle.font);
        painter->setPen(text);
        painter->drawText(badge, Qt::AlignCenter, warning);
        badgeLeft = badge.left();
    }
    const ui::TextStyle detailStyle = ui::AppText::po(500, 12, ui::colors::mutedGrey);
    // The details stop 10 px short of the badge, or of the line's right edge when there is no
    // badge.
    const QRect details(line3.left(), line3.top(), badgeLeft - line3.left() - 10, line3.height());
    painter->setFont(detailStyle.font);
    painter->setPen(detailStyle.color);
    painter->drawText(details, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedText(detailStyle.font, productRevenueDetails(row, month.total), details.width()));
    painter->restore();
}

} // namespace korvi::revenue
