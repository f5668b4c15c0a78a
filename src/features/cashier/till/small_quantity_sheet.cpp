/*
 * Builds the sheet's content from a product name and a unit price: preset chips, then a free entry
 * kept hidden until its button is pressed. Every chip and the Add button end in the single chosen
 * signal, and showSmallQuantitySheet wraps the content in a BottomSheet that finishes with that
 * value. The free entry reparses its field on each text change through typedQuantity and
 * typedRefusal, which both depend on m_amountMode. Switching mode therefore clears the field and
 * refreshes the result, the error and Add together.
 */
#include "features/cashier/till/small_quantity_sheet.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/sale/line_total.h"
#include "core/sale/quantity_for_amount.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/till/quantity_chip.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

QLabel *sectionTitle(const QString &text)
{
    // Shown in capitals: "PAR QUANTITÉ".
    return ui::styledLabel(text.toUpper(), ui::AppText::po(700, 11, ui::colors::mutedGrey, std::nullopt, 0.8));
}

// Changing a dynamic property does not restyle by itself; unpolish then polish makes the style
// sheet reread the kind so the button's look follows.
void setKind(QPushButton *button, const char *kind)
{
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QHBoxLayout *chipRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

} // namespace

SmallQuantitySheet::SmallQuantitySheet(const QString &productName, qint64 unitPrice, QWidget *parent)
    : QWidget(parent)
    , m_unitPrice(unitPrice)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"small-qty-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(internal::styledLabel(productName, ui::AppText::po(800, 20), true));
    column->addWidget(ui::styledLabel(texts.smallQtyUnitPrice(core::Ariary::format(unitPrice)),
                                      ui::AppText::po(500, 13, ui::colors::mutedGrey)));
    column->addSpacing(10);
    column->addWidget(buildChips());
    column->addSpacing(8);

    m_openFreeEntry = internal::kindButton(texts.smallQtyOther(), ui::buttonKind::secondary);
    m_openFreeEntry->setObjectName(u"small-qty-free-entry"_s);
    m_openFreeEntry->setFlat(true);
    m_openFreeEntry->setStyleSheet(
        ui::colors::css(u"QPushButton { border: none; background: transparent; color: $brandViolet; }"_s));
    connect(m_openFreeEntry, &QPushButton::clicked, this, &SmallQuantitySheet::openFreeEntry);
    column->addWidget(m_openFreeEntry, 0, Qt::AlignHCenter);

    m_freeEntry = buildFreeEntry();
    m_freeEntry->hide();
    column->addWidget(m_freeEntry);
}

QWidget *SmallQuantitySheet::buildChips()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *chips = new QWidget;
    auto *column = new QVBoxLayout(chips);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    column->addWidget(sectionTitle(texts.smallQtyByQuantity()));
    QHBoxLayout *doses = chipRow();
    // Each dose chip shows the dose and its line total at this unit price and emits the dose
    // itself; the 500 chip emits 500, half a unit.
    for (qint64 dose : smallQuantityDoses) {
        auto *chip
            = new QuantityChip(core::formatQty(dose), core::Ariary::format(core::lineTotalFor(dose, m_unitPrice)));
        chip->setObjectName(u"dose-"_s + QString::number(dose));
        connect(chip, &QAbstractButton::clicked, this, [this, dose] { emit chosen(dose); });
        doses->addWidget(chip);
    }
    column->addLayout(doses);

    // Only the amounts that buy at least a thousandth of a unit.
    QHBoxLayout *amounts = chipRow();
    for (qint64 amount : smallQuantityAmounts) {
        const std::optional<qint64> quantity = core::quantityForAmount(amount, m_unitPrice);
        if (!quantity)
            continue;
        auto *chip = new QuantityChip(core::Ariary::format(amount), core::formatQty(*quantity));
        chip->setObjectName(u"amount-"_s + QString::number(amount));
        // The quantity is captured by value, so the chip emits exactly the quantity its detail
        // line shows.
        connect(chip, &QAbstractButton::clicked, this, [this, q = *quantity] { emit chosen(q); });
        amounts->addWidget(chip);
    }
    // With no amount chip, the section title is left out and the layout, never given a parent, is
    // deleted here.
    if (amounts->count() > 0) {
        column->addSpacing(6);
        column->addWidget(sectionTitle(texts.smallQtyByAmount()));
        column->addLayout(amounts);
    } else {
        delete amounts;
    }
    return chips;
}

QWidget *SmallQuantitySheet::buildFreeEntry()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *entry = new QWidget;
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(10);

    // Quantity mode starts as primary; setAmountMode below swaps the kinds so the active mode is
    // always the primary one.
    m_byQuantity = internal::kindButton(texts.smallQtyByQuantity(), ui::buttonKind::primary);
    m_byQuantity->setObjectName(u"small-qty-mode-quantity"_s);
    m_byAmount = internal::kindButton(texts.smallQtyByAmount(), ui::buttonKind::secondary);
    m_byAmount->setObjectName(u"small-qty-mode-amount"_s);
    connect(m_byQuantity, &QPushButton::clicked, this, [this] { setAmountMode(false); });
    connect(m_byAmount, &QPushButton::clicked, this, [this] { setAmountMode(true); });
    auto *segments = new QHBoxLayout;
    segments->setSpacing(8);
    segments->addWidget(m_byQuantity, 1);
    segments->addWidget(m_byAmount, 1);
    column->addLayout(segments);

    m_field = new QLineEdit;
    m_field->setObjectName(u"small-qty-field"_s);
    m_field->setMinimumHeight(52);
    m_field->setStyleSheet(
        ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 0 14px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(700, 22).applyTo(m_field);
    m_suffix = ui::styledLabel(texts.smallQtyAmountSuffix(), ui::AppText::po(700, 18, ui::colors::mutedGrey));
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(10);
    fieldRow->addWidget(m_field, 1);
    fieldRow->addWidget(m_suffix);
    column->addLayout(fieldRow);
    // Each edit reparses the text and updates the result line, the error and Add.
    connect(m_field, &QLineEdit::textChanged, this, &SmallQuantitySheet::refreshTyped);

    m_error = ui::fieldErrorLabel(u"small-qty-error"_s);
    column->addWidget(m_error);
    m_result = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet));
    m_result->setObjectName(u"small-qty-result"_s);
    column->addWidget(m_result);

    m_add = internal::kindButton(texts.smallQtyAdd(), ui::buttonKind::primary);
    m_add->setObjectName(u"small-qty-add"_s);
    m_add->setMinimumHeight(48);
    m_add->setDefault(true);
    // The quantity is read afresh at click time, so the emitted value matches the current text.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (const std::optional<qint64> quantity = typedQuantity())
            emit chosen(*quantity);
    });
    column->addWidget(m_add);

    // Must run last: it touches the suffix, error, result and Add, which all have to exist first,
    // and leaves Add disabled on the empty field.
    setAmountMode(false);
    return entry;
}

void SmallQuantitySheet::openFreeEntry()
{
    m_openFreeEntry->hide();
    m_freeEntry->show();
    m_field->setFocus();
}

void SmallQuantitySheet::setAmountMode(bool amountMode)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_amountMode = amountMode;
    setKind(m_byQuantity, amountMode ? ui::buttonKind::secondary : ui::buttonKind::primary);
    setKind(m_byAmount, amountMode ? ui::buttonKind::primary : ui::buttonKind::secondary);
    // A quantity and an amount cannot be read from each other's text: start afresh.
    m_field->clear();
    m_field->setPlaceholderText(amountMode ? texts.smallQtyAmountHint() : texts.smallQtyQuantityHint());
    // The suffix marks the field as money, so it shows only in amount mode.
    m_suffix->setVisible(amountMode);
    m_field->setFocus();
    refreshTyped();
}

std::optional<qint64> SmallQuantitySheet::typedQuantity() const
{
    const QString text = m_field->text();
    // Quantity mode parses the text as a decimal quantity; amount mode reads a whole amount and
    // converts it at the unit price, giving none whenever either step gives none.
    if (!m_amountMode)
        return core::parseQty(text);
    const std::optional<qint64> amount = ui::readAmount(text);
    if (!amount)
        return std::nullopt;
    return core::quantityForAmount(*amount, m_unitPrice);
}

QString SmallQuantitySheet::typedRefusal() const
{
    // Nothing is filtered while typing: a text that is no quantity, or no whole amount,
    // says so rather than being read as other digits. A blank field or a zero simply
    // add nothing.
    const QString text = m_field->text();
    if (text.trimmed().isEmpty())
        return {};
    return m_amountMode ? ui::amountFieldError(text) : ui::decimalQuantityFieldError(text, true);
}

void SmallQuantitySheet::refreshTyped()
{
    const std::optional<qint64> quantity = typedQuantity();
    m_result->setText(quantity ? l10n::AppLocalizations::of().smallQtyResult(
                          core::formatQty(*quantity), core::Ariary::format(core::lineTotalFor(*quantity, m_unitPrice)))
                               : QString());
    m_result->setVisible(quantity.has_value());
    ui::showFieldError(m_error, typedRefusal());
    // Add uses the same parse as its click handler, so it is enabled exactly when a click would
    // emit.
    m_add->setEnabled(quantity.has_value());
}

QFuture<std::optional<qint64>> showSmallQuantitySheet(QWidget *screen, const QString &productName, qint64 unitPrice)
{
    auto *content = new SmallQuantitySheet(productName, unitPrice);
    auto *sheet = new ui::BottomSheet(content, screen);
    // The sheet is the connection's context, so the link ends with the sheet; the first choice
    // finishes it, and a dismissal leaves the future with no quantity.
    QObject::connect(content, &SmallQuantitySheet::chosen, sheet,
                     [sheet](qint64 quantity) { sheet->finish(QVariant::fromValue(quantity)); });
    return sheet->present<qint64>();
}

} // namespace korvi::cashier
