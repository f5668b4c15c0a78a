/*
 * Paints each journal movement as a fixed-height card, reading the entry from MovementListModel by
 * row. Also provides the card's helpers: kind colours and signed quantity text. Each paint saves
 * and restores the painter. It lays out three lines inside a 16 by 12 px inset: product with the
 * quantity on the right, the kind badge with the reason, then date, time, supplier and user.
 */
#include "features/stock/movements/movement_card_delegate.h"

#include "core/format/quantity_format.h"
#include "features/stock/movements/movement_list_model.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::stock {

namespace {

// Text and ground colour pairs for the kind badges; the entry and exit text colours also tint the
// quantity.
constexpr QColor kEntryText{0x1F, 0x8A, 0x5B};
constexpr QColor kEntryGround{0xE7, 0xF4, 0xEC};
constexpr QColor kSaleText{0x7B, 0x2B, 0xD0};
constexpr QColor kSaleGround{0xF1, 0xEC, 0xFB};
constexpr QColor kExitText{0xE2, 0x3D, 0x5A};
constexpr QColor kExitGround{0xFD, 0xEA, 0xED};
constexpr QColor kOtherText{0xE8, 0x9A, 0x2C};
constexpr QColor kOtherGround{0xFD, 0xF0, 0xE0};

// Elides at the right. A negative width from a crowded line is clamped to zero.
QString elided(const QFont &font, const QString &text, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(width, 0));
}

} // namespace

// Entry is green, sale violet and exit red. Every other kind falls to the orange pair.
KindColours kindColours(core::MovementKind kind)
{
    switch (kind) {
    case core::MovementKind::entry: return {kEntryText, kEntryGround};
    case core::MovementKind::sale: return {kSaleText, kSaleGround};
    case core::MovementKind::exit: return {kExitText, kExitGround};
    default: return {kOtherText, kOtherGround};
    }
}

// Below zero the text is U+2212 and the absolute value, e.g. −2500 gives "− " followed by
// formatQty(2500). Zero and positives get "+ ".
QString signedQuantityText(qint64 qtyMilli)
{
    if (qtyMilli < 0)
        return QStringLiteral("\u2212 ") + core::formatQty(-qtyMilli);
    return QStringLiteral("+ ") + core::formatQty(qtyMilli);
}

MovementCardDelegate::MovementCardDelegate(const MovementListModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

// Every row is cardHeight tall and as wide as the view offers. The index is not used.
QSize MovementCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), cardHeight};
}

void MovementCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Reads the entry from the model by row, not through data(), so the delegate must draw the
    // same model it was built with.
    const JournalEntry &entry = m_model->entryAt(index.row());
    const auto &row = entry.row;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The 5.5 px top and bottom inset leaves a 10 px gap between stacked cards. The half pixel
    // keeps the 1 px border sharp.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 5.5, -0.5, -5.5);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush(ui::colors::white);
    painter->drawRoundedRect(card, 14, 14);
    const QRect inner = card.toRect().adjusted(16, 12, -16, -12);

    // First line: the product, and the signed quantity at the right.
    const ui::TextStyle qtyStyle = ui::AppText::po(800, 15, row.qtyMilli < 0 ? kExitText : kEntryText);
    const QString qty = signedQuantityText(row.qtyMilli);
    // The quantity is measured first so the name gets the rest of the line, less a 12 px gap.
    const int qtyWidth = QFontMetrics(qtyStyle.font).horizontalAdvance(qty);
    const QRect line1(inner.left(), inner.top(), inner.width(), 22);
    painter->setFont(qtyStyle.font);
    painter->setPen(qtyStyle.color);
    painter->drawText(line1, Qt::AlignRight | Qt::AlignVCenter, qty);
    const ui::TextStyle nameStyle = ui::AppText::po(700, 14);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(line1.adjusted(0, 0, -(qtyWidth + 12), 0), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(nameStyle.font, row.productName, line1.width() - qtyWidth - 12));

    // Second line: the kind's badge, then the reason.
    const KindColours colours = kindColours(entry.kind);
    const ui::TextStyle badgeStyle = ui::AppText::po(700, 11, colours.text);
    // The badge fits its label plus 8 px on each side.
    const int badgeWidth = QFontMetrics(badgeStyle.font).horizontalAdvance(row.typeLabel) + 16;
    const QRect badge(inner.left(), line1.bottom() + 6, badgeWidth, 20);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colours.background);
    painter->drawRoundedRect(badge, 10, 10);
    painter->setFont(badgeStyle.font);
    painter->setPen(colours.text);
    painter->drawText(badge, Qt::AlignCenter, row.typeLabel);
    const ui::TextStyle reasonStyle = ui::AppText::po(500, 12, ui::colors::mutedGrey);
    // The reason spans from 10 px after the badge to the inner right edge, at the badge's height.
    const QRect reason(badge.right() + 10, badge.top(), inner.right() - badge.right() - 10, badge.height());
    painter->setFont(reasonStyle.font);
    painter->setPen(reasonStyle.color);
    painter->drawText(reason, Qt::AlignLeft | Qt::AlignVCenter, elided(reasonStyle.font, row.reasonLabel, reason.width()));

    // Third line: when, the supplier when there is one, and who.
    QStringList parts{row.when.toString(QStringLiteral("dd/MM/yyyy")), row.when.toString(QStringLiteral("HH:mm"))};
    // A blank or whitespace-only supplier is skipped, so no empty part appears between separators.
    if (!row.supplier.trimmed().isEmpty())
        parts.append(row.supplier);
    parts.append(row.by);
    const ui::TextStyle metaStyle = ui::AppText::po(500, 11, ui::colors::faintGrey);
    const QRect meta(inner.left(), badge.bottom() + 6, inner.width(), 16);
    painter->setFont(metaStyle.font);
    painter->setPen(metaStyle.color);
    // The parts are joined and then elided as a whole, so a long line loses its tail (the user
    // name first).
    painter->drawText(meta, Qt::AlignLeft | Qt::AlignVCenter,
                      elided(metaStyle.font, parts.join(QStringLiteral(" · ")), meta.width()));
    painter->restore();
}

} // namespace korvi::stock
