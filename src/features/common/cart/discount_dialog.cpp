/*
 * Builds the line-discount modal and its helpers. The constructor lays out the title, the amount
 * field, an error label, the maximum hint and the two buttons. It then wires user edits to
 * clamping and any text change to validation. ask() wraps one dialog in a future, and
 * discountLimitsFor derives the dialog's bounds from the cart. showDiscountDialogForLine joins the
 * two.
 */
#include "features/common/cart/discount_dialog.h"

#include "core/format/ariary.h"
#include "ui/app_text.h"
#include "ui/plain_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_theme.h"
#include "ui/number_field_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::common {

using namespace Qt::StringLiterals;

DiscountDialog::DiscountDialog(qint64 initialAmount, qint64 maximum, QWidget *parent)
    : ModalSurface(Placement::centredCard, parent)
    , m_maximum(qMax<qint64>(0, maximum))
    , m_field(new QLineEdit(QString::number(initialAmount)))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"discount-dialog"_s);
    m_maximumLabel = ui::styledLabel(texts.discountMaxHelper(core::Ariary::format(m_maximum)),
                                     ui::AppText::po(500, 12, ui::colors::mutedGrey));
    m_maximumLabel->setObjectName(u"discount-max"_s);
    m_save = ui::kindButton(texts.discountSave(), ui::buttonKind::primary);
    m_save->setObjectName(u"discount-save"_s);
    m_cancel = ui::kindButton(texts.commonCancel(), ui::buttonKind::secondary);
    m_cancel->setObjectName(u"discount-cancel"_s);

    m_field->setObjectName(u"discount-amount"_s);
    // A number keyboard where the platform has one; nothing is filtered.
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setMinimumHeight(42);
    m_field->setStyleSheet(
        ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 0 12px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(600, 15).applyTo(m_field);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(texts.discountTitle(), ui::AppText::po(800, 18)));
    m_error = ui::fieldErrorLabel(u"discount-error"_s);
    column->addWidget(m_field);
    column->addWidget(m_error);
    column->addWidget(m_maximumLabel);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    // textEdited fires only for user edits, not for the setText in clampTyped, so clamping cannot
    // re-trigger itself. textChanged fires for both, so the clamped text is still validated.
    connect(m_field, &QLineEdit::textEdited, this, &DiscountDialog::clampTyped);
    connect(m_field, &QLineEdit::textChanged, this, &DiscountDialog::showRefusal);
    // Enter follows the same rule as the Save button, which is disabled whenever the text is
    // refused.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (refusal().isEmpty())
            accept();
    });
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With the initial amount selected, the first digit typed replaces it instead of being added
    // to it.
    m_field->selectAll();
    m_field->setFocus();
}

void DiscountDialog::clampTyped()
{
    const std::optional<qint64> typed = ui::readAmount(m_field->text());
    // For example, with maximum 5000, typing 12000 turns the field into 5000 and puts the cursor
    // at the end.
    if (typed && *typed > m_maximum) {
        m_field->setText(QString::number(m_maximum));
        m_field->setCursorPosition(int(m_field->text().size()));
    }
}

QString DiscountDialog::refusal() const
{
    // Blank is no discount; any other text is read as every amount box reads it.
    return ui::optionalAmountFieldError(m_field->text());
}

void DiscountDialog::showRefusal()
{
    const QString message = refusal();
    ui::showFieldError(m_error, message);
    m_save->setEnabled(message.isEmpty());
}

qint64 DiscountDialog::value() const
{
    // Blank or unreadable text gives 0. Readable text above the maximum is cut to it; for example,
    // an initial 8000 with maximum 3000, saved unedited, yields 3000.
    return qMin(ui::readAmount(m_field->text()).value_or(0), m_maximum);
}

QFuture<std::optional<qint64>> DiscountDialog::ask(QWidget *parent, qint64 initialAmount, qint64 maximum)
{
    auto *dialog = new DiscountDialog(initialAmount, maximum, parent);
    auto promise = std::make_shared<QPromise<std::optional<qint64>>>();
    promise->start();
    // finished is emitted for Save, Enter, Cancel and Escape alike. The future therefore always
    // gets exactly one result: value() on Accepted, nullopt for any other code.
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        promise->addResult(code == QDialog::Accepted ? std::optional<qint64>(dialog->value()) : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the caller gets an unsettled future and the answer arrives
    // through the finished handler.
    dialog->open();
    return promise->future();
}

DiscountLimits discountLimitsFor(const core::Cart &cart, const core::CartLine &line)
{
    const qint64 current = line.discount();
    // Room is what the cart's manual-discount allowance still leaves, never negative. With
    // allowance 10000, cart discount 7000, line discount 2000 and line total 4000: room 3000,
    // maximum min(2000 + 3000, 4000) = 4000.
    const qint64 room = qMax<qint64>(0, cart.maxManualDiscount() - cart.discount());
    return {.initial = current, .maximum = qMin(current + room, line.lineTotal())};
}

QFuture<std::optional<qint64>> showDiscountDialogForLine(QWidget *screen, const core::Cart &cart,
                                                         const core::CartLine &line)
{
    const DiscountLimits limits = discountLimitsFor(cart, line);
    return DiscountDialog::ask(screen, limits.initial, limits.maximum);
}

} // namespace korvi::common
