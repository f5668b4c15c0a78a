/*
 * Lays out and paints the administrator's stock journal as seven fixed-order columns.
 * journalColumns splits a rectangle into cells, and both the header and the row delegate call it
 * with their own rectangles, so titles and values line up when both have the same width. The
 * delegate reads each line from the DesktopJournalModel behind the index and draws every text
 * elided into its cell.
 */
#include "features/stock/desktop/desktop_journal_delegate.h"

#include "features/stock/desktop/desktop_journal_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/product_thumb.h"

#include <QPainter>

namespace korvi::stock {

namespace {

// kJournalInset pads each end of a row and kJournalGutter separates adjacent cells, both in
// pixels.
constexpr int kJournalInset = 14;
constexpr int kJournalGutter = 10;
// Side of the square product thumbnail.
constexpr int kJournalEmoji = 26;
// Fixed widths, 0 for the two flexible columns.
constexpr int kJournalWidths[] = {118, 0, 100, 74, 0, 110, 100};

// Any other type, adjustments included, falls back to orange.
QColor pillColor(const QString &type)
{
    if (type == QLatin1String("entry"))
        return ui::colors::successText;
    if (type == QLatin1String("sale"))
        return ui::colors::brandViolet;
    if (type == QLatin1String("exit"))
        return ui::colors::dangerRed;
    return ui::colors::warningOrange;
}

void drawCell(QPainter &painter, const QRect &cell, const QString &text, const ui::TextStyle &style,
              Qt::Alignment align = Qt::AlignLeft)
{
    painter.setFont(style.font);
    painter.setPen(style.color);
    // The width is clamped at 0 so a negative cell width never reaches elidedText.
    painter.drawText(cell, align | Qt::AlignVCenter,
                     QFontMetrics(style.font).elidedText(text, Qt::ElideRight, std::max(cell.width(), 0)));
}

} // namespace

QList<QRect> journalColumns(const QRect &row)
{
    const int columns = int(std::size(kJournalWidths));
    int fixed = 0;
    for (const int width : kJournalWidths)
        fixed += width;
    // Space left for the cells after both insets and the six gutters.
    const int inner = row.width() - 2 * kJournalInset - (columns - 1) * kJournalGutter;
    // The two flexible columns share what the fixed ones (502 in all) leave, each at least 40. A
    // 1000-wide row gives inner 912 and 205 each; a 600-wide row gives 5, so 40 is used and the
    // cells run 70 pixels past the row's right edge.
    const int flexible = std::max((inner - fixed) / 2, 40);
    QList<QRect> cells;
    int x = row.left() + kJournalInset;
    for (const int width : kJournalWidths) {
        const int w = width > 0 ? width : flexible;
        cells.append(QRect(x, row.top(), w, row.height()));
        x += w + kJournalGutter;
    }
    return cells;
}

DesktopJournalHeader::DesktopJournalHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("desktop-stock-journal-header"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DesktopJournalHeader::sizeHint() const
{
    return {600, 36};
}

void DesktopJournalHeader::paintEvent(QPaintEvent *)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QPainter painter(this);
    const QList<QRect> cells = journalColumns(rect());
    const QString titles[] = {texts.stockJournalDate(),   texts.stockJournalProduct(),  texts.stockJournalKind(),
                              texts.stockJournalQuantity(), texts.stockJournalReason(), texts.stockJournalSupplier(),
                              texts.stockJournalBy()};
    const ui::TextStyle style = ui::AppText::po(700, 11.5, ui::colors::mutedGrey);
    // The quantity title is right aligned to sit over the right-aligned values.
    for (int i = 0; i < cells.size(); ++i)
        drawCell(painter, cells[i], titles[i], style,
                 i == int(JournalColumn::quantity) ? Qt::AlignRight : Qt::AlignLeft);
    painter.setPen(ui::colors::line);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

QSize DesktopJournalDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

void DesktopJournalDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DesktopJournalModel *>(index.model());
    // Any other model is ignored and the row stays blank.
    if (!model)
        return;
    const DesktopJournalRow &row = model->rowAt(index.row());
    const QList<QRect> cells = journalColumns(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const ui::TextStyle body = ui::AppText::po(500, 12.5);
    const ui::TextStyle muted = ui::AppText::po(500, 12.5, ui::colors::bodyGrey);

    drawCell(*painter, cells[int(JournalColumn::date)], model->dateText(index.row()), muted);

    const QRect product = cells[int(JournalColumn::product)];
    // The thumbnail gets an empty image and the row's emoji, vertically centred in the product
    // cell.
    ui::ProductThumb::paint(*painter, QRectF(product.left(), product.center().y() - kJournalEmoji / 2.0, kJournalEmoji, kJournalEmoji),
                            QImage(), row.emoji, 7, ui::colors::paleViolet);
    // The name starts 8 pixels past the thumbnail.
    drawCell(*painter, product.adjusted(kJournalEmoji + 8, 0, 0, 0), row.productName, ui::AppText::po(600, 12.5));

    const QColor tint = pillColor(row.type);
    const ui::TextStyle pillStyle = ui::AppText::po(700, 11, tint);
    const QRect kind = cells[int(JournalColumn::kind)];
    // The pill hugs its label plus 18 pixels of padding and is never wider than the kind column.
    const int pillWidth = std::min(QFontMetrics(pillStyle.font).horizontalAdvance(row.kindLabel) + 18, kind.width());
    const QRectF pill(kind.left(), kind.center().y() - 11, pillWidth, 22);
    QColor ground = tint;
    // Same hue as the label at low alpha, so the pill is a pale tint of its text colour.
    ground.setAlpha(28);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ground);
    painter->drawRoundedRect(pill, 11, 11);
    drawCell(*painter, pill.toRect(), row.kindLabel, pillStyle, Qt::AlignHCenter);

    // Zero is not negative, so it is drawn green with a plus.
    drawCell(*painter, cells[int(JournalColumn::quantity)], journalQtyText(row.qtyMilli),
             ui::AppText::po(700, 12.5, row.qtyMilli < 0 ? ui::colors::dangerRed : ui::colors::successText),
             Qt::AlignRight);
    drawCell(*painter, cells[int(JournalColumn::reason)], row.reasonLabel, body);
    drawCell(*painter, cells[int(JournalColumn::supplier)],
             row.supplier.isEmpty() ? QStringLiteral("—") : row.supplier, muted);
    drawCell(*painter, cells[int(JournalColumn::by)], row.author, muted);

    painter->setPen(ui::colors::line);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

} // namespace korvi::stock
