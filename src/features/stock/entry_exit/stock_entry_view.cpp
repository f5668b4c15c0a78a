/*
 * Builds the form shared by the stock entry and exit screens: a top bar above a scrolling column
 * of fields. Each control calls one of the Actions the screen supplied. setState later pushes the
 * product, date, stock-after value and busy flag, while the screen reads the text fields directly.
 * The product and date boxes are PickerBox buttons around a row of labels, and the quantity field
 * holds its minus and plus buttons inside its right end. The m_busy copy set by setState is what
 * stops the save button and Enter from calling save again.
 */
#include "features/stock/entry_exit/stock_entry_view.h"

#include "core/format/quantity_format.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/product_thumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::stock {

using internal::styledLabel;

namespace {

QLabel *fieldCaption(const QString &text)
{
    // Every field caption shares this bold grey style.
    return styledLabel(text, ui::AppText::po(700, 13, ui::colors::bodyGrey));
}

// A caption over its field, the field's message under it.
QWidget *captioned(QLabel *caption, QWidget *field, QLabel *error = nullptr)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption);
    column->addWidget(field);
    // The error label is optional; without one the box holds only the caption and the field.
    if (error)
        column->addWidget(error);
    return box;
}

ui::IconTileButton *stepButton(const QString &symbol, const QString &name)
{
    // The step glyphs are text, drawn as an icon so that they sit inside the field.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='#000' "
                           "stroke-width='2.2' stroke-linecap='round'>"
                           + QByteArray(symbol == QStringLiteral("+") ? "<path d='M6 12h12M12 6v12'/>" : "<path d='M6 12h12'/>")
                           + "</svg>";
    // Only the "+" symbol gets both strokes; any other symbol, such as the U+2212 minus passed in,
    // gets just the horizontal bar.
    auto *button = new ui::IconTileButton(svg, 34, 18);
    button->setObjectName(name);
    // The tooltip shows the symbol itself, since the button has no text.
    button->setToolTip(symbol);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

StockEntryView::Texts StockEntryView::Texts::entry()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The order follows Texts: title, quantity caption, stock-after caption, button label.
    return {texts.stockEntryTitle(), texts.stockEntryQuantityLabel(), texts.stockEntryAfterLabel(),
            texts.stockEntrySave()};
}

StockEntryView::StockEntryView(const Texts &texts, bool withUnitCost, const QList<QWidget *> &extraFields,
                               Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    const l10n::AppLocalizations &l10n = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("stock-form"));

    m_topBar = new ui::AppTopBar(texts.title);
    m_topBar->setOnBack([this] { m_actions.back(); });
    m_topBar->backButton()->setObjectName(QStringLiteral("stock-form-back"));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 24);
    column->setSpacing(18);
    // Made before the product box so that captioned can place it under that box.
    m_productError = ui::fieldErrorLabel(QStringLiteral("stock-form-product-error"));
    column->addWidget(captioned(fieldCaption(l10n.stockFormProduct()), buildProductBox(), m_productError));
    column->addWidget(buildQuantityField(texts.quantityCaption));
    column->addWidget(captioned(fieldCaption(l10n.stockFormDate()), buildDateBox()));
    m_supplier = internal::formField(QStringLiteral("stock-form-supplier"));
    column->addWidget(captioned(fieldCaption(l10n.stockFormSupplier()), m_supplier));
    if (withUnitCost) {
        // m_unitCost and m_unitCostError stay null on the exit form, which is why setUnitCostError
        // checks before use.
        m_unitCost = internal::formField(QStringLiteral("stock-form-unit-cost"));
        m_unitCost->setInputMethodHints(Qt::ImhDigitsOnly);
        m_unitCostError = ui::fieldErrorLabel(QStringLiteral("stock-form-unit-cost-error"));
        // The entry's last field: Enter there saves, as the button does.
        connect(m_unitCost, &QLineEdit::returnPressed, this, [this] {
            // m_busy is the last value setState pushed, so Enter pressed while a save runs is
            // ignored.
            if (!m_busy)
                m_actions.save();
        });
        column->addWidget(captioned(fieldCaption(l10n.stockFormUnitCost()), m_unitCost, m_unitCostError));
    }
    // Extra fields come after the supplier and cost fields and before the stock-after box and the
    // save button.
    for (QWidget *extra : extraFields)
        column->addWidget(extra);

    auto *after = new QWidget;
    auto *afterRow = new QHBoxLayout(after);
    afterRow->setContentsMargins(0, 0, 0, 0);
    afterRow->addWidget(styledLabel(texts.stockAfterCaption, ui::AppText::po(600, 14, ui::colors::brandViolet)), 1);
    m_afterValue = styledLabel(QString(), ui::AppText::po(800, 17, ui::colors::brandViolet),
                               QStringLiteral("stock-form-after-value"));
    afterRow->addWidget(m_afterValue);
    m_afterBox = new ui::AppCard(after, 14, ui::colors::lightViolet, 14, QColor());
    m_afterBox->setObjectName(QStringLiteral("stock-form-after"));
    // Hidden until setState passes a stock-after value.
    m_afterBox->hide();
    column->addWidget(m_afterBox);

    m_save = ui::kindButton(texts.buttonLabel, ui::buttonKind::primary, QStringLiteral("stock-form-save"), 48);
    m_save->setMinimumHeight(52);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // This is the same busy guard the unit-cost field's Enter uses.
        if (!m_busy)
            m_actions.save();
    });
    column->addWidget(m_save);
    // The stretch keeps the form at the top when the scroll area is taller than its content.
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    // A resizable widget lets the body take the viewport's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 0);
    page->setSpacing(20);
    page->addWidget(m_topBar);
    page->addWidget(scroll, 1);
}

QWidget *StockEntryView::productBox() const
{
    // The screen compares this box with the focus widget to decide where the keyboard goes.
    return m_productBox;
}

QWidget *StockEntryView::buildProductBox()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Starts with no photo or emoji; setState sets the source once a product is known.
    m_thumb = new ui::ProductThumb(QString(), QString(), 40, 40, 10);
    row->addWidget(m_thumb);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_productName = new ui::ElidedLabel;
    m_productName->setObjectName(QStringLiteral("stock-form-product-name"));
    m_productStock = styledLabel(QString(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                 QStringLiteral("stock-form-product-stock"));
    texts->addWidget(m_productName);
    texts->addWidget(m_productStock);
    row->addLayout(texts, 1);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::chevronDown), 20, ui::colors::faintGrey));
    m_productBox = new internal::PickerBox(content);
    m_productBox->setObjectName(QStringLiteral("stock-form-product"));
    // The box opens nothing by itself; the screen's pickProduct shows the sheet.
    connect(m_productBox, &QAbstractButton::clicked, this, [this] { m_actions.pickProduct(); });
    return m_productBox;
}

QWidget *StockEntryView::buildQuantityField(const QString &caption)
{
    m_quantity = internal::formField(QStringLiteral("stock-form-quantity"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The right text margin keeps typed digits clear of the two step buttons laid over the field's
    // end.
    m_quantity->setTextMargins(0, 0, 84, 0);
    ui::IconTileButton *minus = stepButton(QStringLiteral("\u2212"), QStringLiteral("stock-form-minus"));
    ui::IconTileButton *plus = stepButton(QStringLiteral("+"), QStringLiteral("stock-form-plus"));
    connect(minus, &QAbstractButton::clicked, this, [this] { m_actions.minus(); });
    connect(plus, &QAbstractButton::clicked, this, [this] { m_actions.plus(); });
    // The two steps sit inside the field's end.
    auto *steps = new QHBoxLayout(m_quantity);
    steps->setContentsMargins(0, 0, 6, 0);
    steps->setSpacing(6);
    steps->addStretch(1);
    steps->addWidget(minus);
    steps->addWidget(plus);
    m_quantityError = ui::fieldErrorLabel(QStringLiteral("stock-form-quantity-error"));
    return captioned(fieldCaption(caption), m_quantity, m_quantityError);
}

QWidget *StockEntryView::buildDateBox()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    m_date = styledLabel(QString(), ui::AppText::po(600, 15), QStringLiteral("stock-form-date-text"));
    row->addWidget(m_date, 1);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::calendar), 20, ui::colors::brandViolet));
    auto *box = new internal::PickerBox(content);
    box->setObjectName(QStringLiteral("stock-form-date"));
    connect(box, &QAbstractButton::clicked, this, [this] { m_actions.pickDate(); });
    return box;
}

void StockEntryView::setState(const State &state)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // With a product the box shows its thumbnail, bold name and current stock. Without one it
    // shows a muted prompt and hides the thumbnail and stock line.
    if (state.product) {
        m_thumb->setSource(state.product->photoPath, state.product->emoji);
        m_thumb->show();
        m_productName->setText(state.product->displayName);
        // The name style is set again on each call because the same label holds either a bold name
        // or a muted prompt.
        ui::AppText::po(700, 15).applyTo(m_productName);
        m_productStock->setText(texts.currentStockShort(core::formatQty(state.product->stockMilli)));
        m_productStock->show();
    } else {
        m_thumb->hide();
        m_productName->setText(texts.stockFormChooseProduct());
        ui::AppText::po(500, 15, ui::colors::mutedGrey).applyTo(m_productName);
        m_productStock->hide();
    }
    m_date->setText(state.dateText);
    // The box follows whether a value is given; the value text is updated only when there is one.
    m_afterBox->setVisible(state.stockAfterMilli.has_value());
    if (state.stockAfterMilli)
        m_afterValue->setText(texts.unitsCount(core::formatQty(*state.stockAfterMilli)));
    m_busy = state.busy;
    // Busy only dims the button to 0.6 opacity. Clicks are stopped by the m_busy checks, not by
    // disabling the button.
    internal::dim(m_save, state.busy ? 0.6 : 1.0);
}

void StockEntryView::setQuantityError(const QString &message)
{
    ui::showFieldError(m_quantityError, message);
}

void StockEntryView::setUnitCostError(const QString &message)
{
    // The unit-cost error label exists only on the entry form.
    if (m_unitCostError)
        ui::showFieldError(m_unitCostError, message);
}

void StockEntryView::setProductError(const QString &message)
{
    ui::showFieldError(m_productError, message);
}

} // namespace korvi::stock
