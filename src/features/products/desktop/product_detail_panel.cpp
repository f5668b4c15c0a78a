/*
 * Shows one catalogue entry in a card whose content is rebuilt from scratch on every setProduct
 * call, swapping out the previous card. The constructor only fixes the panel's width and an empty
 * outer column; nothing is drawn until setProduct runs. The panel takes no action of its own: the
 * close cross and, for an administrator, the stock entry and edit buttons only emit
 * closeRequested, stockEntryRequested and editRequested, and the receiver decides what follows.
 * Each value row gets an object name so it can be found by that name.
 */
#include "features/products/desktop/product_detail_panel.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "data/photo/photo_paths.h"
#include "features/products/product_form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/clamped_label.h"
#include "ui/icon_tile_button.h"
#include "ui/product_thumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;
using internal::styledLabel;

namespace {

// One "label · value" line of the panel.
QWidget *valueLine(const QString &name, const QString &label, const QString &value, QColor color = ui::colors::ink)
{
    // The label sits on the left and the stretch pushes the value to the right edge of the panel.
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(styledLabel(label, ui::AppText::po(500, 12.5, ui::colors::mutedGrey)));
    layout->addStretch(1);
    QLabel *shown = styledLabel(value, ui::AppText::po(600, 13, color));
    // The name goes on the value label, not on the line, so a lookup by name reaches the shown
    // text directly.
    shown->setObjectName(name);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(shown);
    return line;
}

} // namespace

ProductDetailPanel::ProductDetailPanel(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(u"product-detail-panel"_s);
    // A fixed 300 keeps the table beside it from resizing as products with longer names are shown.
    setFixedWidth(panelWidth);
    m_column->setContentsMargins(0, 0, 0, 0);
}

// Each call builds a whole new body, so every row and button reflects only the arguments of this
// call.
void ProductDetailPanel::setProduct(const CatalogueEntry &entry, const std::optional<QString> &categoryName,
                                    const QString &emoji, bool administrator)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const data::Product &product = entry.product;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    // An absent photo path is resolved as an empty string, and a path that does not resolve also
    // reaches the 48-wide thumbnail as an empty string, next to the emoji.
    top->addWidget(new ui::ProductThumb(data::PhotoPaths::resolve(product.photoPath.value_or(QString())).value_or(QString()), emoji, 48), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *name = new ui::ClampedLabel(entry.displayName, 2);
    name->setObjectName(u"product-detail-name"_s);
    ui::AppText::po(700, 15).applyTo(name);
    titles->addWidget(name);
    // With no category name, no category line is added and the title column holds only the name.
    if (categoryName) {
        QLabel *category = styledLabel(*categoryName, ui::AppText::po(500, 12, ui::colors::mutedGrey));
        category->setObjectName(u"product-detail-category"_s);
        titles->addWidget(category);
    }
    top->addLayout(titles, 1);
    auto *close = new ui::IconTileButton(QByteArray(ui::icons::close), 30, 16);
    close->setObjectName(u"product-detail-close"_s);
    close->setCursor(Qt::PointingHandCursor);
    // The cross only emits closeRequested. Hiding or dropping the panel is up to whoever listens.
    connect(close, &QAbstractButton::clicked, this, &ProductDetailPanel::closeRequested);
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addSpacing(14);

    // An empty barcode string is treated like a missing one, so no barcode row appears for either.
    if (product.barcode && !product.barcode->isEmpty())
        column->addWidget(valueLine(u"product-detail-barcode"_s, texts.productDetailBarcode(), *product.barcode));
    column->addWidget(valueLine(u"product-detail-purchase"_s, texts.productDetailPurchase(),
                                core::Ariary::format(product.purchasePrice)));
    column->addWidget(
        valueLine(u"product-detail-sale"_s, texts.productDetailSale(), core::Ariary::format(product.salePrice)));
    column->addWidget(valueLine(u"product-detail-margin"_s, texts.productDetailMargin(),
                                texts.productMarginPercent(entry.marginPercent),
                                entry.marginPercent >= 23 ? ui::colors::successText : ui::colors::ink));
    // The stock row joins the formatted quantity, derived from stockMilli, with the low-stock
    // threshold. It turns orange whenever the status counts as a stock alert.
    column->addWidget(valueLine(u"product-detail-stock"_s, texts.productDetailStock(),
                                texts.productDetailStockLine(core::formatQty(entry.stockMilli), product.lowStockThreshold),
                                core::isStockAlert(entry.status) ? ui::colors::warningOrange : ui::colors::ink));

    // Non-administrators get the values only. Both buttons just emit signals.
    if (administrator) {
        column->addSpacing(16);
        QPushButton *entryButton = internal::kindButton(texts.productDetailEntry(), ui::buttonKind::primary);
        entryButton->setObjectName(u"product-detail-entry"_s);
        connect(entryButton, &QPushButton::clicked, this, &ProductDetailPanel::stockEntryRequested);
        column->addWidget(entryButton);
        column->addSpacing(8);
        QPushButton *editButton = internal::kindButton(texts.productDetailEdit(), ui::buttonKind::secondary);
        editButton->setObjectName(u"product-detail-edit"_s);
        connect(editButton, &QPushButton::clicked, this, &ProductDetailPanel::editRequested);
        column->addWidget(editButton);
    }
    // The stretch keeps the rows packed at the top of the panel's height.
    column->addStretch(1);

    auto *card = new ui::AppCard(body, 18);
    // Removing and hiding the old card at once keeps it from showing beside the new one until its
    // deferred deletion. On the first call there is no old card.
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater(); // later: one of its buttons may be what changed the product
    }
    m_body = card;
    m_column->addWidget(card);
}

} // namespace korvi::products
