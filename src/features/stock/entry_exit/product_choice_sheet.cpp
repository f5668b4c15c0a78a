/*
 * Builds the list a bottom sheet shows for choosing a product, and the function that presents that
 * sheet. Each row carries the product id under Qt::UserRole and its chosen state under
 * Qt::CheckStateRole. The delegate reads that state to draw either a bold name with a check mark
 * or a plain name. A click or the row keys emit picked with the row's id, and chooseProduct
 * forwards picked to the sheet's finish.
 */
#include "features/stock/entry_exit/product_choice_sheet.h"

#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"
#include "ui/row_keys.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace korvi::stock {

namespace {

// Every row has this height, and the list's minimum height is a multiple of it.
constexpr int kRowHeight = 48;
constexpr int kCheckSize = 20;

// A name on the left and, on the chosen row, a check mark at the right.
class ChoiceRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width but forces the fixed height, which uniform item sizes rely on.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, ui::colors::paleViolet);
        const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Leaves 16 px on the left and the check plus 24 px on the right, so a long name elides
        // before the mark. In a 300 px row the text gets 300 − 16 − 44 = 240 px.
        const QRect text = option.rect.adjusted(16, 0, -(24 + kCheckSize), 0);
        const ui::TextStyle style = ui::AppText::po(chosen ? 700 : 500, 14);
        painter->setFont(style.font);
        painter->setPen(style.color);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(style.font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        if (chosen) {
            const QPixmap check = ui::AppIcon::pixmap(QByteArray(ui::icons::check), kCheckSize, ui::colors::brandViolet,
                                                      painter->device()->devicePixelRatioF());
            // The mark sits 16 px in from the row's right edge and is centred vertically.
            painter->drawPixmap(option.rect.right() - 16 - kCheckSize, option.rect.center().y() - kCheckSize / 2, check);
        }
        painter->setPen(ui::colors::line);
        painter->drawLine(option.rect.bottomLeft() + QPoint(16, 0), option.rect.bottomRight() - QPoint(16, 0));
        // Restoring the painter undoes the font, pen and hover fill before the next row is
        // painted.
        painter->restore();
    }
};

QListWidgetItem *choiceRow(const QString &text, const QString &id, bool chosen)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    // The delegate reads this role to choose between the bold row with a check and the plain row.
    item->setData(Qt::CheckStateRole, chosen ? Qt::Checked : Qt::Unchecked);
    // The check mark is drawn by the delegate; the row itself is not a check box.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ProductChoiceSheet::ProductChoiceSheet(const QList<data::Product> &products, const std::optional<QString> &chosen,
                                       bool withAllRow, QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget)
{
    setObjectName(QStringLiteral("stock-product-sheet"));
    m_list->setObjectName(QStringLiteral("stock-product-sheet-list"));
    m_list->setItemDelegate(new ChoiceRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    // Up to eight rows show without scrolling. For example, 3 products plus the all row give 4 ×
    // 48 = 192 px, and 20 products are capped at 8 × 48 = 384 px.
    m_list->setMinimumHeight(kRowHeight * std::min<qsizetype>(products.size() + (withAllRow ? 1 : 0), 8));
    if (withAllRow)
        m_list->addItem(choiceRow(l10n::AppLocalizations::of().movementsAllProducts(), QString(), !chosen));
    // Row 0 stays current when nothing matches, which is the all row when present, else the first
    // product.
    int current = 0;
    for (const data::Product &product : products) {
        if (chosen == product.id)
            current = m_list->count();
        m_list->addItem(choiceRow(data::productDisplayName(product), product.id, chosen == product.id));
    }
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit picked(item->data(Qt::UserRole).toString()); });
    m_list->setCurrentRow(current);
    // Keyboard picks emit the same picked signal as a click, with the row's id.
    new ui::RowKeys(m_list, [this](const QModelIndex &row) { emit picked(row.data(Qt::UserRole).toString()); });
    // Focus given to the sheet goes to the list, so the keys work at once.
    setFocusProxy(m_list);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 12);
    column->addWidget(m_list);
}

QFuture<std::optional<QString>> chooseProduct(QWidget *screen, const QList<data::Product> &products,
                                              const std::optional<QString> &chosen, bool withAllRow)
{
    auto *content = new ProductChoiceSheet(products, chosen, withAllRow);
    auto *sheet = new ui::BottomSheet(content, screen);
    QObject::connect(content, &ProductChoiceSheet::picked, sheet,
                     [sheet](const QString &id) { sheet->finish(QVariant(id)); });
    return sheet->present<QString>();
}

} // namespace korvi::stock
