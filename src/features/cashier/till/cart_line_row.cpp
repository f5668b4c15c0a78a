/*
 * Builds one cart line row and refreshes it in place. The constructor creates every child once,
 * leaving the texts empty, and wires each button to a CartLineActions callback with the row's
 * product id captured. setLine rewrites the texts and the discount style on every call, but it
 * reloads the thumbnail only when the photo path or emoji differs from the last one. setDivider
 * stores a flag and repaints only when the flag changes. paintEvent draws the one-pixel top rule
 * only while that flag is set. The controls list fixes the order in which the owning panel chains
 * Tab through the row.
 */
#include "features/cashier/till/cart_line_row.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/product_thumb.h"
#include "data/photo/photo_paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// A small square step button ("−" or "+").
QPushButton *stepButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    // Tab reaches the button, but a mouse click does not take focus. setAutoDefault(false) also
    // keeps the button from becoming a dialog's default when it is focused.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(ui::colors::css(
        u"QPushButton { background: $paleViolet; color: $brandViolet; border: none; border-radius: 8px;"
        " font-weight: 800; font-size: 15px; padding: 0; } QPushButton:hover { background: $lightViolet; }"_s));
    return button;
}

// A text that acts as a link: no frame, a pointing hand.
QPushButton *linkButton(const QString &name, const QString &style)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFlat(true);
    // The caller's style is inserted inside the same QPushButton rule, so it must be bare
    // declarations rather than a full rule. An empty style leaves only the base.
    button->setStyleSheet(u"QPushButton { background: transparent; border: none; padding: 2px 4px; "_s + style
                          + u" }"_s);
    return button;
}

} // namespace

CartLineRow::CartLineRow(const QString &productId, const CartLineActions &actions, QWidget *parent)
    : QWidget(parent)
    , m_productId(productId)
    , m_thumb(new ui::ProductThumb(QString(), QString(), 40, 40, 10))
    , m_name(new ui::ElidedLabel)
    , m_unitPrice(ui::styledLabel(QString(), ui::AppText::po(500, 12, ui::colors::mutedGrey)))
    , m_quantity(linkButton(u"cart-line-qty"_s,
                            ui::colors::css(u"color: $ink; font-weight: 700; text-decoration: underline;"_s)))
    , m_discount(linkButton(u"cart-line-discount"_s, QString()))
    , m_total(ui::styledLabel(QString(), ui::AppText::po(700, 14)))
{
    // The name is unique per product: "cart-line-" followed by the id.
    setObjectName(u"cart-line-"_s + productId);
    ui::AppText::po(600, 14).applyTo(m_name);
    m_name->setObjectName(u"cart-line-name"_s);
    m_unitPrice->setObjectName(u"cart-line-unit-price"_s);
    m_total->setObjectName(u"cart-line-total"_s);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::AppText::po(600, 14).applyTo(m_quantity);
    ui::AppText::po(600, 12).applyTo(m_discount);

    auto *remove = new ui::IconTileButton(QByteArray(ui::icons::close), 28, 16);
    remove->setObjectName(u"cart-line-remove"_s);
    remove->setIconColor(ui::colors::dangerRed);
    remove->setFocusPolicy(Qt::TabFocus);
    // The text is U+2212 MINUS SIGN, not a hyphen.
    QPushButton *minus = stepButton(u"\u2212"_s, u"cart-line-minus"_s);
    QPushButton *plus = stepButton(u"+"_s, u"cart-line-plus"_s);
    // Tab goes through them as they read: the cross on the top line, then the bottom line.
    m_controls = {remove, minus, m_quantity, plus, m_discount};

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(m_thumb);
    auto *text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(m_name);
    text->addWidget(m_unitPrice);
    top->addLayout(text, 1);
    top->addWidget(remove, 0, Qt::AlignTop);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    // Indents the bottom controls under the name: the 40-pixel thumbnail plus the top row's
    // 10-pixel spacing gives 50.
    bottom->addSpacing(50);
    bottom->addWidget(minus);
    bottom->addWidget(m_quantity);
    bottom->addWidget(plus);
    bottom->addSpacing(6);
    bottom->addWidget(m_discount);
    bottom->addStretch(1);
    bottom->addWidget(m_total);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(6);
    column->addLayout(top);
    column->addLayout(bottom);

    const QString id = productId;
    // Every callback is called with no emptiness check, so all five members of CartLineActions
    // must be set before a row is built. Calling an empty std::function throws
    // std::bad_function_call.
    connect(minus, &QPushButton::clicked, this, [f = actions.decrement, id] { f(id); });
    connect(plus, &QPushButton::clicked, this, [f = actions.increment, id] { f(id); });
    connect(remove, &QAbstractButton::clicked, this, [f = actions.remove, id] { f(id); });
    connect(m_discount, &QPushButton::clicked, this, [f = actions.editDiscount, id] { f(id); });
    connect(m_quantity, &QPushButton::clicked, this, [f = actions.editQuantity, id] { f(id); });
}

void CartLineRow::setLine(const core::CartLine &line, qint64 appliedDiscount, const QString &photoPath,
                          const QString &emoji)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_name->setText(line.name());
    m_unitPrice->setText(texts.cashierUnitPrice(core::Ariary::format(line.unitPrice())));
    // The quantity is held in thousandths, and formatQty turns it into the displayed text.
    m_quantity->setText(core::formatQty(line.qtyMilli()));
    m_total->setText(core::Ariary::format(line.lineTotal()));
    // The share actually applied, after the cart-wide cap: it may be less than typed.
    const bool discounted = appliedDiscount >= 1;
    m_discount->setText(discounted ? core::Ariary::formatTakenOff(appliedDiscount) : texts.cartLineDiscount());
    // This replaces the whole sheet set by linkButton, so both branches repeat the base
    // declarations.
    m_discount->setStyleSheet(
        discounted ? ui::colors::css(u"QPushButton { background: transparent; border: none; padding: 2px 4px;"
                                     " color: $successText; font-weight: 700; }"_s)
                   : ui::colors::css(u"QPushButton { background: transparent; border: none; padding: 2px 4px;"
                                     " color: $brandViolet; font-weight: 600; text-decoration: underline; }"_s));
    // Skips reloading the picture when nothing changed, which matters because setLine runs on
    // every cart update. An unresolved path falls back to an empty source, leaving only the emoji.
    if (photoPath != m_photoPath || emoji != m_emoji) {
        m_photoPath = photoPath;
        m_emoji = emoji;
        m_thumb->setSource(data::PhotoPaths::resolve(photoPath).value_or(QString()), emoji);
    }
}

void CartLineRow::setDivider(bool divider)
{
    // Repeated calls with the same value cost nothing and trigger no repaint.
    if (divider == m_divider)
        return;
    m_divider = divider;
    update();
}

void CartLineRow::paintEvent(QPaintEvent *)
{
    // Only the rule is painted here; the children paint themselves.
    if (!m_divider)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), 1), ui::colors::line);
}

} // namespace korvi::cashier
