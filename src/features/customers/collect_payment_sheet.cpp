/*
 * Builds the payment collection sheet from a list of unpaid sales. It shows one checkable row per
 * sale still owing, an amount field, method chips, a reference field for mobile money, one error
 * box and a submit button. chooseSale and chooseMethod record the choice in m_saleId and m_method
 * and check the matching button. submit checks the chosen sale, the amount text, and the
 * allocation of that amount to that one sale, then emits collected at most once per sheet.
 * showCollectPaymentSheet puts the sheet in a BottomSheet that finishes with the payment.
 */
#include "features/customers/collect_payment_sheet.h"

#include "core/credit/allocation_result.h"
#include "core/credit/payment_allocation.h"
#include "core/format/ariary.h"
#include "core/payment/payment_method.h"
#include "features/common/form_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/choice_chip.h"
#include "ui/fitting_scroll_area.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// Builds one checkable row; its object name "collect-sale-<id>" is what saleButton looks up with
// findChild.
QPushButton *saleRow(const core::UnpaidSale &sale)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *row = new QPushButton;
    row->setObjectName(u"collect-sale-"_s + sale.saleId);
    row->setCheckable(true);
    // Enter in a field of the sheet must not fall through to the first sale and choose it
    // (a dialog presses its first button of this kind): the field's Enter submits.
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(u"QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; text-align: left; }"
                       " QPushButton:checked { background: %3; border: 1.5px solid %4; }"_s.arg(
                           ui::colors::white.name(), ui::colors::line.name(), ui::colors::lightViolet.name(),
                           ui::colors::brandViolet.name()));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(10);
    auto *mark = ui::styledLabel(u"○"_s, ui::AppText::po(700, 18, ui::colors::brandViolet), u"collect-sale-mark"_s);
    // The mark and the labels ignore the mouse, so a click anywhere on the row reaches the button.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(mark);
    auto *texts2 = new QVBoxLayout;
    texts2->setSpacing(0);
    for (QLabel *label : {ui::styledLabel(texts.receiptNumberShort(sale.receiptNumber), ui::AppText::po(700, 14)),
                          ui::styledLabel(core::Ariary::format(sale.remaining()),
                                          ui::AppText::po(600, 12.5, ui::colors::dangerRed))}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts2->addWidget(label);
    }
    line->addLayout(texts2, 1);
    row->setMinimumHeight(56);
    // The mark follows the checked state both ways, including when the exclusive group unchecks
    // this row because another one was checked.
    QObject::connect(row, &QPushButton::toggled, mark,
                     [mark](bool on) { mark->setText(on ? u"◉"_s : u"○"_s); });
    return row;
}

} // namespace

// The order here is the order in which the chips appear.
QList<QString> CollectPaymentSheet::methods()
{
    namespace pm = core::payment_method;
    return {pm::cash, pm::mvola, pm::orange, pm::airtel, pm::carte};
}

// The method starts as cash and m_saleId starts empty, so submit refuses until a sale is chosen.
// m_paymentId is made once, so the payment emitted carries the id fixed when the sheet opened.
CollectPaymentSheet::CollectPaymentSheet(QList<core::UnpaidSale> sales, QWidget *parent)
    : QWidget(parent)
    , m_sales(std::move(sales))
    , m_method(core::payment_method::cash)
    , m_paymentId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_saleGroup(new QButtonGroup(this))
    , m_methodGroup(new QButtonGroup(this))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"collect-payment-sheet"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    column->addWidget(ui::styledLabel(texts.collectTitle(), ui::AppText::po(800, 19)));
    // The debt shown is core::debtTotal over every sale passed in, including any that get no row
    // below.
    column->addWidget(ui::styledLabel(texts.customerDebtLabel() + u" : "_s + core::Ariary::format(core::debtTotal(m_sales)),
                                      ui::AppText::po(700, 14, ui::colors::brandViolet), u"collect-debt"_s));
    column->addSpacing(4);

    column->addWidget(common::caption(texts.collectSaleHeading()));
    m_saleGroup->setExclusive(true);
    // Sales with nothing left to pay get no row and cannot be picked by a click.
    for (const core::UnpaidSale &sale : std::as_const(m_sales)) {
        if (sale.remaining() <= 0)
            continue;
        QPushButton *row = saleRow(sale);
        m_saleGroup->addButton(row);
        // The sale id is captured by value, so the lambda does not depend on the loop variable.
        connect(row, &QPushButton::clicked, this, [this, id = sale.saleId] { chooseSale(id); });
        column->addWidget(row);
    }
    column->addSpacing(4);
    column->addWidget(common::caption(texts.collectAmountHeading()));
    m_amount = common::outlinedField(u"collect-amount"_s, u"0"_s);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A number keyboard where the platform has one; nothing is filtered.
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(8);
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(ui::styledLabel(u"Ar"_s, ui::AppText::po(700, 15, ui::colors::bodyGrey)));
    column->addLayout(amountRow);
    connect(m_amount, &QLineEdit::returnPressed, this, &CollectPaymentSheet::submit);

    column->addSpacing(4);
    column->addWidget(common::caption(texts.collectMethodHeading()));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const QString &method : methods()) {
        auto *chip = new ui::ChoiceChip(core::paymentMethodLabel(method));
        chip->setObjectName(u"collect-method-"_s + method);
        chip->setChecked(method == m_method);
        m_methodGroup->addButton(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, method] { chooseMethod(method); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_referenceRow = new QWidget;
    auto *reference = new QVBoxLayout(m_referenceRow);
    reference->setContentsMargins(0, 4, 0, 0);
    reference->setSpacing(4);
    reference->addWidget(ui::styledLabel(texts.collectReference(), ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    m_reference = common::outlinedField(u"collect-reference"_s, QString());
    connect(m_reference, &QLineEdit::returnPressed, this, &CollectPaymentSheet::submit);
    reference->addWidget(m_reference);
    // Hidden at first because the default method is cash; chooseMethod shows it for mobile money.
    m_referenceRow->hide();
    column->addWidget(m_referenceRow);

    // One refusal at a time, in a red box just above the button that gave it.
    m_error = ui::fieldErrorLabel(u"collect-error"_s);
    m_error->setStyleSheet(u"QLabel { color: %1; border: 1px solid %1; border-radius: 10px; padding: 8px 12px; }"_s.arg(
        ui::colors::dangerRed.name()));
    column->addWidget(m_error);
    // A stale refusal would blame an amount already mended: any change of it clears
    // the refusal, whatever that was about.
    connect(m_amount, &QLineEdit::textChanged, this, [this] { ui::showFieldError(m_error, QString()); });

    column->addStretch(1);

    m_submit = common::kindButton(texts.customerCollect(), ui::buttonKind::primary, u"collect-submit"_s);
    connect(m_submit, &QPushButton::clicked, this, &CollectPaymentSheet::submit);

    // Everything except the submit button scrolls, so the button stays in view below a long list
    // of sales.
    m_scroll = new ui::FittingScrollArea;
    m_scroll->setWidget(body);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);
    page->addWidget(m_scroll, 1);
    page->addWidget(m_submit);
    // Focus is deferred to the event loop, so it is applied after the sheet has placed and shown
    // this widget.
    QTimer::singleShot(0, m_amount, [amount = m_amount] { amount->setFocus(); });
}

// Returns null when no row with that id was built, for example a sale with nothing left to pay.
QPushButton *CollectPaymentSheet::saleButton(const QString &saleId) const
{
    return findChild<QPushButton *>(u"collect-sale-"_s + saleId);
}

QAbstractButton *CollectPaymentSheet::methodButton(const QString &method) const
{
    return findChild<QAbstractButton *>(u"collect-method-"_s + method);
}

// Checking the row through the exclusive group unchecks the previous one. The refusal is cleared
// because it may have been about the missing or previous sale.
void CollectPaymentSheet::chooseSale(const QString &saleId)
{
    m_saleId = saleId;
    if (QAbstractButton *row = saleButton(saleId))
        row->setChecked(true);
    ui::showFieldError(m_error, QString());
}

void CollectPaymentSheet::chooseMethod(const QString &method)
{
    m_method = method;
    if (QAbstractButton *chip = methodButton(method))
        chip->setChecked(true);
    // A reference typed for mobile money stays when another method is chosen.
    // The refusal stays: it is about the sale or the amount, which are as they were.
    m_referenceRow->setVisible(core::isMobileMoney(method));
}

// The scroll waits one turn of the event loop so the box has been shown and laid out before its
// position is used.
void CollectPaymentSheet::refuse(const QString &text)
{
    ui::showFieldError(m_error, text);
    // However long the list of sales, the refusal shows: once the sheet has laid it
    // out, the scrolling part brings it into view.
    QTimer::singleShot(0, m_error, [scroll = m_scroll, label = m_error] {
        // If the refusal was cleared before the timer fires, for example by typing in the amount,
        // nothing is scrolled.
        if (label->isVisible())
            scroll->ensureWidgetVisible(label, 0, 8);
    });
}

void CollectPaymentSheet::submit()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The sheet closes with the first accepted entry: a second press changes nothing.
    if (m_submitted)
        return;
    // The id is looked up in m_sales, so a chosen id that is no longer in the list is treated as
    // no sale.
    const auto sale = std::find_if(m_sales.cbegin(), m_sales.cend(),
                                   [this](const core::UnpaidSale &s) { return m_saleId && s.saleId == *m_saleId; });
    if (sale == m_sales.cend()) {
        refuse(texts.collectChooseSale());
        return;
    }
    // Blank is no amount (refused below as zero); any other text is read as every amount box.
    const QString typed = m_amount->text();
    // A non-empty refusal from the shared amount check stops here; blank text passes this check.
    if (const QString refusal = ui::optionalAmountFieldError(typed); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    // Blank or unreadable text becomes 0. For example, "" gives 0, which allocatePayment reports
    // as invalidAmount, so the "invalid amount" message shows.
    const qint64 amount = ui::readAmount(typed).value_or(0);
    const core::AllocationResult allocation = core::allocatePayment(amount, {*sale});
    if (allocation.refusal == core::PaymentRefusal::invalidAmount) {
        refuse(texts.collectInvalidAmount());
        return;
    }
    // Any other refusal is reported as exceeding the sale. For example, with 5000 still owed and
    // 7000 typed, the message quotes 5000 formatted as Ariary.
    if (allocation.refusal) {
        refuse(texts.collectExceedsError(core::Ariary::format(sale->remaining())));
        return;
    }
    const QString reference = m_reference->text().trimmed();
    // Set before the emit, so a second submit, even one reached from a slot of collected, returns
    // at once.
    m_submitted = true;
    // The reference is trimmed, and an empty one is sent as none.
    emit collected(CollectedPayment{amount, m_method, reference.isEmpty() ? std::nullopt : std::optional(reference),
                                    sale->saleId, m_paymentId});
}

// The dismissed case yields none; otherwise the future carries the payment passed to finish.
QFuture<std::optional<CollectedPayment>> showCollectPaymentSheet(QWidget *context, const QList<core::UnpaidSale> &sales)
{
    auto *content = new CollectPaymentSheet(sales);
    auto *sheet = new ui::BottomSheet(content, context);
    QObject::connect(content, &CollectPaymentSheet::collected, sheet,
                     [sheet](const CollectedPayment &payment) { sheet->finish(QVariant::fromValue(payment)); });
    return sheet->present<CollectedPayment>();
}

} // namespace korvi::customers
