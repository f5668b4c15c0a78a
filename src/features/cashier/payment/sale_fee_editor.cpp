/*
 * Builds the form that edits one sale fee, and the function that shows it in a bottom sheet and
 * resolves a future with the result. The constructor lays out the preset chips, the label field,
 * the fixed or percentage switch, the value field, the base and a preview. It fills the fields
 * from the fee given before it follows their edits. Each edit, mode switch or new base runs
 * refresh(), which restyles the mode buttons, rebuilds the fee from the fields through typedFee()
 * and previews what it adds to m_base. save() shows both refusals and emits saved() only when
 * neither field is at fault.
 */
#include "features/cashier/payment/sale_fee_editor.h"

#include "core/format/ariary.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/payment/checkout_widgets.h"
#include "features/common/cart/cart_controller.h"
#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/flow_layout.h"
#include "ui/first_field_focus.h"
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

// Style sheets do not re-read a dynamic property on their own, so the button is unpolished and
// polished again; without this a mode button would keep its old look after the property changes.
void setButtonKind(QPushButton *button, const char *kind)
{
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace

// The order matters: the constructor treats the last entry as the free "other" label, so a new
// preset must go before it.
QStringList SaleFeeEditor::presets()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return {texts.saleFeePresetCard(), texts.saleFeePresetTransfer(), texts.saleFeePresetTransport(),
            texts.saleFeePresetDelivery(), texts.saleFeePresetOther()};
}

SaleFeeEditor::SaleFeeEditor(std::optional<core::SaleFee> fee, qint64 base, bool cardDefault, QWidget *parent)
    : QWidget(parent)
    , m_base(base)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"SaleFeeEditor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(ui::styledLabel(fee ? texts.saleFeeEditTitle() : texts.saleFeesAdd(), ui::AppText::po(800, 20)));

    // The chips wrap onto a second row rather than shrink: each shows its whole label.
    auto *chipRow = new QWidget;
    chipRow->setObjectName(u"fee-presets"_s);
    auto *chips = new ui::FlowLayout(chipRow, 6, 6);
    chips->setContentsMargins(0, 0, 0, 0);
    const QStringList labels = presets();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Chips take no button kind; their look comes wholly from chipStyle.
        QPushButton *chip = internal::kindButton(labels[i], "");
        chip->setObjectName(u"fee-preset-"_s + QString::number(i));
        chip->setStyleSheet(internal::chipStyle(false));
        // The last preset means "some other fee": the cashier names it.
        const QString text = i + 1 == labels.size() ? QString() : labels[i];
        // Setting the label fires textChanged, which runs refresh(), so the preview and any shown
        // refusal follow a chip click.
        connect(chip, &QPushButton::clicked, this, [this, text] { m_label->setText(text); });
        chips->addWidget(chip);
    }
    column->addWidget(chipRow);

    column->addWidget(ui::styledLabel(texts.saleFeeLabel(), ui::AppText::po(700, 13, ui::colors::bodyGrey)));
    m_label = internal::formField(u"fee-label"_s);
    // QLineEdit cuts both typing and setText at this length, so an edited fee's longer label shows
    // shortened.
    m_label->setMaxLength(int(core::SaleFee::maxLabelLength));
    column->addWidget(m_label);
    m_labelError = ui::fieldErrorLabel(u"fee-label-error"_s);
    column->addWidget(m_labelError);

    m_fixed = internal::kindButton(texts.saleFeeModeFixed(), ui::buttonKind::secondary);
    m_fixed->setObjectName(u"fee-mode-fixed"_s);
    m_percentMode = internal::kindButton(texts.saleFeeModePercent(), ui::buttonKind::secondary);
    m_percentMode->setObjectName(u"fee-mode-percent"_s);
    connect(m_fixed, &QPushButton::clicked, this, [this] { setPercent(false); });
    connect(m_percentMode, &QPushButton::clicked, this, [this] { setPercent(true); });
    auto *modes = new QHBoxLayout;
    modes->setSpacing(8);
    modes->addWidget(m_fixed, 1);
    modes->addWidget(m_percentMode, 1);
    column->addLayout(modes);

    m_valueCaption = ui::styledLabel(QString(), ui::AppText::po(700, 13, ui::colors::bodyGrey));
    column->addWidget(m_valueCaption);
    m_value = internal::formField(u"fee-value"_s);
    column->addWidget(m_value);
    m_valueError = ui::fieldErrorLabel(u"fee-value-error"_s);
    column->addWidget(m_valueError);
    m_baseText = internal::styledLabel(texts.saleFeeBase(core::Ariary::format(base)),
                                       ui::AppText::po(500, 12, ui::colors::mutedGrey), true);
    m_baseText->setObjectName(u"fee-base"_s);
    column->addWidget(m_baseText);
    m_preview = ui::styledLabel(QString(), ui::AppText::po(800, 26, ui::colors::brandViolet));
    m_preview->setObjectName(u"fee-preview"_s);
    column->addWidget(m_preview);

    QPushButton *cancel = internal::kindButton(texts.commonCancel(), ui::buttonKind::secondary);
    cancel->setObjectName(u"fee-cancel"_s);
    QPushButton *saveButton = internal::kindButton(texts.saleFeeSave(), ui::buttonKind::primary);
    saveButton->setObjectName(u"fee-save"_s);
    // Cancel only relays the signal; editSaleFee turns it into the sheet's rejection.
    connect(cancel, &QPushButton::clicked, this, &SaleFeeEditor::cancelled);
    connect(saveButton, &QPushButton::clicked, this, &SaleFeeEditor::save);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel, 1);
    buttons->addWidget(saveButton, 1);
    column->addLayout(buttons);

    // Filled before the fields are followed, so that setting them shows no error.
    m_percent = fee ? fee->isPercent() : cardDefault;
    if (fee) {
        m_label->setText(fee->label());
        // A percentage's stored value is written back through core::feePercentText and a fixed
        // amount as its plain integer; typedValue reads each with the parser of the same mode.
        m_value->setText(fee->isPercent() ? core::feePercentText(fee->value()) : QString::number(fee->value()));
    } else {
        // A new fee starts with an empty value, so typedFee gives none and the preview stays
        // hidden until an amount is typed.
        m_label->setText(cardDefault ? texts.saleFeePresetCard() : texts.saleFeePresetTransfer());
    }
    connect(m_label, &QLineEdit::textChanged, this, &SaleFeeEditor::refresh);
    connect(m_value, &QLineEdit::textChanged, this, &SaleFeeEditor::refresh);
    // The sheet's buttons are no dialog defaults: Enter in a field saves, or says what
    // is wrong, as "Enregistrer" does.
    connect(m_label, &QLineEdit::returnPressed, this, &SaleFeeEditor::save);
    connect(m_value, &QLineEdit::returnPressed, this, &SaleFeeEditor::save);
    // isVisible() is false until the sheet is shown, so this first pass sets the mode styling and
    // preview but no refusal.
    refresh();
}

// Called while the sheet is open; refresh() recomputes the preview on the new base.
void SaleFeeEditor::setBase(qint64 base)
{
    m_base = base;
    m_baseText->setText(l10n::AppLocalizations::of().saleFeeBase(core::Ariary::format(base)));
    refresh();
}

void SaleFeeEditor::setPercent(bool percent)
{
    // Clicking the mode already chosen keeps the typed value and only refreshes. Switching from
    // fixed "5000" to percentage empties the field and hides the value refusal.
    if (percent != m_percent) {
        m_percent = percent;
        // A rate and an amount cannot be read from each other's text: the field starts
        // afresh, without the refusal of the other mode.
        m_value->clear();
        ui::showFieldError(m_valueError, QString());
    }
    refresh();
}

QString SaleFeeEditor::labelRefusal() const
{
    // A label of only spaces counts as missing, as typedFee trims it before use.
    return m_label->text().trimmed().isEmpty() ? l10n::AppLocalizations::of().saleFeeLabelMissing() : QString();
}

// Returns empty as soon as the value parses above 0 in the current mode. Otherwise a percentage
// always gets one message.
QString SaleFeeEditor::valueRefusal() const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (const std::optional<qint64> value = typedValue(); value && *value > 0)
        return {};
    if (m_percent)
        return texts.saleFeePercentInvalid();
    // A whole amount past what a fee may be says so, with the limit, as every amount box.
    const std::optional<qint64> whole = ui::readWholeNumber(m_value->text());
    // Fixed mode separates too large from unreadable: with a limit of 1 000 000, "2000000" gets
    // amountTooLarge, while "0", "abc" or an empty field get saleFeeAmountInvalid.
    return whole && *whole > core::SaleFee::maxAmount ? texts.amountTooLarge() : texts.saleFeeAmountInvalid();
}

std::optional<qint64> SaleFeeEditor::typedValue() const
{
    // The parser follows the current mode, which is why setPercent clears the text rather than let
    // one mode read the other's.
    return m_percent ? core::parseFeePercentBp(m_value->text()) : core::parseFeeAmount(m_value->text());
}

// Gives none for an unreadable, zero or negative value, a blank label or one past maxLabelLength.
// The label kept is the trimmed one.
std::optional<core::SaleFee> SaleFeeEditor::typedFee() const
{
    const std::optional<qint64> value = typedValue();
    const QString label = m_label->text().trimmed();
    if (!value || *value <= 0 || label.isEmpty() || label.size() > core::SaleFee::maxLabelLength)
        return std::nullopt;
    return core::SaleFee(label, *value, m_percent);
}

// Both refusals are shown even when one is empty, which clears a stale one. Once shown, a refusal
// label is visible, so refresh() keeps updating it while the cashier types.
void SaleFeeEditor::save()
{
    const QString labelWrong = labelRefusal();
    const QString valueWrong = valueRefusal();
    ui::showFieldError(m_labelError, labelWrong);
    ui::showFieldError(m_valueError, valueWrong);
    if (const std::optional<core::SaleFee> fee = typedFee(); fee && labelWrong.isEmpty() && valueWrong.isEmpty())
        emit saved(*fee);
}

void SaleFeeEditor::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Exactly one mode button is primary at a time, the one matching m_percent.
    setButtonKind(m_fixed, m_percent ? ui::buttonKind::secondary : ui::buttonKind::primary);
    setButtonKind(m_percentMode, m_percent ? ui::buttonKind::primary : ui::buttonKind::secondary);
    m_valueCaption->setText(m_percent ? texts.saleFeeModePercent() : texts.saleFeeModeFixed());
    // A fixed amount takes digits only; a percentage may need a decimal separator, so it takes
    // formatted numbers.
    m_value->setInputMethodHints(m_percent ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    const std::optional<core::SaleFee> fee = typedFee();
    // The preview is the amount the fee yields on m_base, for example a percentage fee applied to
    // the base; with no valid fee the label is emptied and hidden.
    m_preview->setText(fee ? core::Ariary::format(fee->apply(m_base).amount()) : QString());
    m_preview->setVisible(fee.has_value());
    // A refusal shown follows the typing: it says what is still wrong, and goes once
    // the field reads.
    if (m_labelError->isVisible())
        ui::showFieldError(m_labelError, labelRefusal());
    if (m_valueError->isVisible())
        ui::showFieldError(m_valueError, valueRefusal());
}

// Resolves to the saved fee, or to none when the sheet ends without one.
QFuture<std::optional<core::SaleFee>> editSaleFee(QWidget *screen, std::optional<core::SaleFee> fee, qint64 base,
                                                  bool cardDefault, const common::CartController *sale)
{
    auto *content = new SaleFeeEditor(std::move(fee), base, cardDefault);
    if (sale) {
        // Using content as the context object drops this connection once the editor is destroyed.
        // The fee base is the sale's net total, not its total.
        QObject::connect(sale, &common::CartController::stateChanged, content,
                         [content, sale] { content->setBase(sale->state().netTotal()); });
    }
    auto *sheet = new ui::BottomSheet(content, screen);
    // The cursor in its first field: what the cashier types at once counts.
    new ui::FirstFieldFocus(sheet);
    QObject::connect(content, &SaleFeeEditor::saved, sheet, [sheet](const core::SaleFee &saved) {
        // The fee is wrapped in an optional before going into the QVariant, matching the type that
        // present() reads back.
        sheet->finish(QVariant::fromValue(std::optional<core::SaleFee>(saved)));
    });
    QObject::connect(content, &SaleFeeEditor::cancelled, sheet, &QDialog::reject);
    // A fee has no empty value for the sheet's variant to hold: it travels as an optional.
    return sheet->present<std::optional<core::SaleFee>>().then(
        [](const std::optional<std::optional<core::SaleFee>> &result) { return result.value_or(std::nullopt); });
}

} // namespace korvi::cashier
