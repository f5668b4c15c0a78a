/*
 * Paints each inventory row by hand from the model's roles: thumbnail, name, expected quantity, a
 * coloured gap badge and a drawn count box at the right. When a row is edited, createEditor()
 * places a real QLineEdit exactly over that box through fieldRect(). Each keystroke is committed
 * straight into the model, so the badge and summary follow the typing. setEditorData() leaves the
 * editor's text alone when it already matches, so the model's change notices do not disturb
 * typing.
 */
#include "features/stock/inventory/inventory_row_delegate.h"

#include "core/format/quantity_format.h"
#include "features/stock/inventory/inventory_list_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/product_thumb.h"

#include <QLineEdit>
#include <QPainter>

namespace korvi::inventory {

namespace {

constexpr int kThumbSize = 44;

QString elided(const QFont &font, const QString &text, int width)
{
    // A row too narrow for text gets a zero width rather than a negative one.
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(width, 0));
}

} // namespace

QString gapBadgeText(qint64 gapMilli)
{
    // A zero gap shows the localized no-gap word instead of a number.
    if (gapMilli == 0)
        return l10n::AppLocalizations::of().inventoryNoGap();
    // Only positive gaps get an explicit "+". A negative gap keeps whatever sign formatQty gives
    // it.
    return gapMilli > 0 ? QStringLiteral("+") + core::formatQty(gapMilli) : core::formatQty(gapMilli);
}

QRect InventoryRowDelegate::fieldRect(const QRect &row)
{
    // Ends the box 16 px inside the row's right edge, 38 px tall and centred vertically. For a row
    // spanning x 0..399, right() is 399, so left = 399 − 16 − 58 + 1 = 326 and the box covers
    // 326..383. The +1 accounts for QRect::right() being inclusive.
    return {row.right() - 16 - fieldWidth + 1, row.center().y() - 19, fieldWidth, 38};
}

QSize InventoryRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Rows have a fixed height, which matches the list's uniform item sizes.
    return {option.rect.width(), rowHeight};
}

void InventoryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    // A 44 px thumbnail, 16 px from the left edge and vertically centred. The photo cache loads it
    // from the PhotoRole path, and the emoji is the fallback drawn on pale violet.
    ui::ProductThumb::paint(*painter, QRectF(row.left() + 16, row.center().y() - kThumbSize / 2, kThumbSize, kThumbSize),
                            m_photos.photo(index.data(InventoryListModel::PhotoRole).toString(), option.widget),
                            index.data(InventoryListModel::EmojiRole).toString(), 12, ui::colors::paleViolet);

    const QRect field = fieldRect(row);
    const int textLeft = row.left() + 16 + kThumbSize + 12;
    // The name and expected line stop 12 px before the count box, so long names are elided there.
    const int textWidth = field.left() - 12 - textLeft;
    const ui::TextStyle nameStyle = ui::AppText::po(700, 14);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(QRect(textLeft, row.top() + 14, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(nameStyle.font, index.data().toString(), textWidth));

    const ui::TextStyle theoStyle = ui::AppText::po(500, 12, ui::colors::mutedGrey);
    const QString theo = texts.inventoryTheoShort(core::formatQty(index.data(InventoryListModel::ExpectedRole).toLongLong()));
    // The expected-quantity rectangle is exactly as wide as its text, so the badge can start just
    // after it.
    const int theoWidth = QFontMetrics(theoStyle.font).horizontalAdvance(theo);
    const QRect theoRect(textLeft, row.top() + 38, theoWidth, 20);
    painter->setFont(theoStyle.font);
    painter->setPen(theoStyle.color);
    painter->drawText(theoRect, Qt::AlignLeft | Qt::AlignVCenter, theo);

    const qint64 gap = index.data(InventoryListModel::GapRole).toLongLong();
    // Grey for no gap, red for a shortage and violet for a surplus. The same colour drives both
    // the text and the pill behind it.
    const QColor badgeColour = gap == 0 ? ui::colors::mutedGrey : gap < 0 ? ui::colors::dangerRed : ui::colors::brandViolet;
    const ui::TextStyle badgeStyle = ui::AppText::po(700, 11, badgeColour);
    const QString badge = gapBadgeText(gap);
    // Seven pixels of padding on each side of the badge text.
    const QRect badgeRect(theoRect.right() + 10, theoRect.top(),
                          QFontMetrics(badgeStyle.font).horizontalAdvance(badge) + 14, 20);
    QColor ground = badgeColour;
    // The pill background is the badge colour made mostly transparent.
    ground.setAlpha(28);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ground);
    painter->drawRoundedRect(badgeRect, 10, 10);
    painter->setFont(badgeStyle.font);
    painter->setPen(badgeColour);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // The count field as it looks when not being edited.
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush(ui::colors::white);
    // Inset by half a pixel so the 1 px border falls on whole pixels inside the box.
    painter->drawRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const ui::TextStyle countStyle = ui::AppText::po(700, 14);
    painter->setFont(countStyle.font);
    painter->setPen(countStyle.color);
    painter->drawText(field, Qt::AlignCenter, elided(countStyle.font, index.data(Qt::EditRole).toString(), field.width() - 6));

    // Every row except the last gets a separator under its text area.
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->setPen(ui::colors::line);
        painter->drawLine(QPoint(textLeft, row.bottom()), QPoint(row.right() - 16, row.bottom()));
    }
    painter->restore();
}

QWidget *InventoryRowDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("inventory-count-editor"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Stock sold by weight is counted with decimals. Nothing is filtered: a text that is
    // no quantity stays as typed and the recording refuses it with its message.
    // Drawn as the painted box, violet only while it has the keyboard: a box left open
    // on another row must not look like the one being typed in.
    editor->setStyleSheet(
        ui::colors::css(QStringLiteral("QLineEdit { background: $white; border: 1px solid $line;"
                                       " border-radius: 10px; padding: 0 2px; }"
                                       " QLineEdit:focus { border: 1.5px solid $brandViolet; }")));
    ui::AppText::po(700, 14).applyTo(editor);
    // Every keystroke reaches the model, so the badge and the summary follow the typing.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        // createEditor() is const while commitData is a signal of the delegate, hence the cast.
        // commitData makes the view call setModelData(), which in turn calls the model's
        // setData().
        emit const_cast<InventoryRowDelegate *>(this)->commitData(editor);
    });
    return editor;
}

void InventoryRowDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The view can feed the editor again while the user types, because the row's data changes.
    // Skipping an identical text avoids setText(), which would move the cursor to the end.
    if (line->text() != text)
        line->setText(text);
}

void InventoryRowDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The model ignores a text equal to the current one, so an editor closed untouched does not
    // mark the field edited.
    model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
}

void InventoryRowDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &) const
{
    // Puts the editor exactly over the painted count box, whatever the view suggests.
    editor->setGeometry(fieldRect(option.rect));
}

} // namespace korvi::inventory
