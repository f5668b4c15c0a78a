/*
 * Builds the pay-later sheet, where the cashier picks a customer, an optional down payment with
 * its method and a due date. validated then emits a PayLaterResult. priceSale asks for a new price
 * whenever the customer or the given amount changes. A counter drops answers that arrive after a
 * newer request. refresh redraws the total, method chips, notice, due date label and validate
 * button from the member fields. showPayLaterSheet wraps the sheet in a bottom sheet and keeps it
 * in step with the cart's total. Its future comes from the bottom sheet, which finish fills with
 * the validated result.
 */
#include "features/cashier/payment/pay_later_sheet.h"

#include "core/format/ariary.h"
#include "core/live/failed_future.h"
#include "core/live/when_finished.h"
#include "core/payment/payment_method.h"
#include "features/cashier/payment/amount_field.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/payment/checkout_widgets.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/customer_picker.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/date_picker_dialog.h"
#include "ui/screen_action.h"
#include "ui/first_field_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

QLabel *fieldCaption(const QString &text)
{
    return ui::styledLabel(text, ui::AppText::po(700, 13, ui::colors::bodyGrey));
}

// Pads to two digits: 7 gives "07" and 12 stays "12". Used for the day and month of the due date
// label.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

// The order here is the chip order. refresh pairs this list with m_methodChips by index, so both
// must stay built from this one function.
QList<QString> PayLaterSheet::downPaymentMethods()
{
    namespace pm = core::payment_method;
    return {pm::cash, pm::mvola, pm::orange, pm::airtel, pm::carte};
}

PayLaterSheet::PayLaterSheet(qint64 amountDue, std::optional<data::Customer> customer, PayLaterSources sources,
                             QWidget *parent)
    : QWidget(parent)
    , m_amountGiven(amountDue)
    , m_amountDue(amountDue)
    , m_sources(std::move(sources))
    , m_customer(customer)
    , m_method(core::payment_method::cash)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"PayLaterSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(ui::styledLabel(texts.payLaterTitle(), ui::AppText::po(800, 20)));
    m_total = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet));
    m_total->setObjectName(u"pay-later-total"_s);
    column->addWidget(m_total);
    column->addSpacing(4);

    column->addWidget(fieldCaption(texts.payLaterCustomer()));
    m_picker = new common::CustomerPicker(std::move(customer), m_sources.activeCustomers, m_sources.customers,
                                          [this](std::optional<data::Customer> chosen) {
                                              // The choice is stored before the re-price, because
                                              // priceSale reads m_customer.
                                              m_customer = chosen;
                                              // m_customer already holds its own copy, so chosen
                                              // can be moved into the picker.
                                              m_picker->setCustomer(std::move(chosen));
                                              priceSale();
                                          });
    column->addWidget(m_picker);

    column->addWidget(fieldCaption(texts.payLaterDownPayment()));
    auto *downPayment = new AmountField(u"0"_s, Qt::AlignRight);
    downPayment->lineEdit()->setObjectName(u"pay-later-down-payment"_s);
    connect(downPayment, &AmountField::amountChanged, this, [this, downPayment](std::optional<qint64> amount) {
        // A refused text is no down payment of 0: the sale waits until it is corrected.
        m_downPaymentRefused = !downPayment->error().isEmpty();
        // An empty amount counts as 0 for the chips and the result. The refused flag is what holds
        // validation back.
        m_downPayment = amount.value_or(0);
        refresh();
    });
    // Enter in the down payment validates the sale when it can be, as the button does.
    connect(downPayment->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // This goes through the button, so the same canValidate check applies.
        if (m_validate->isEnabled())
            m_validate->click();
    });
    column->addWidget(downPayment);
    m_methods = buildMethodChips();
    column->addWidget(m_methods);

    m_notice = internal::styledLabel(texts.payLaterFullyPaid(), ui::AppText::po(600, 13, ui::colors::dangerRed), true);
    m_notice->setObjectName(u"pay-later-notice"_s);
    m_notice->setStyleSheet(ui::colors::css(u"border: 1.5px solid $dangerRed; border-radius: 10px; padding: 8px;"_s));
    column->addWidget(m_notice);

    column->addWidget(fieldCaption(texts.payLaterDueDate()));
    m_dueDateButton = internal::kindButton(texts.payLaterPickDate(), ui::buttonKind::secondary);
    m_dueDateButton->setObjectName(u"pay-later-due-date"_s);
    m_dueDateButton->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::calendar), 18, ui::colors::brandViolet)));
    connect(m_dueDateButton, &QPushButton::clicked, this, &PayLaterSheet::pickDueDate);
    column->addWidget(m_dueDateButton);
    column->addSpacing(6);

    m_validate = internal::kindButton(texts.payLaterValidate(), ui::buttonKind::primary);
    m_validate->setObjectName(u"pay-later-validate"_s);
    m_validate->setMinimumHeight(48);
    connect(m_validate, &QPushButton::clicked, this, [this] {
        // The check is repeated at click time, so a click that slips through while the price is
        // pending emits nothing.
        if (canValidate())
            emit validated(result());
    });
    column->addWidget(m_validate);
    // The first pricing prices the customer passed in and does the first refresh.
    priceSale();
}

QWidget *PayLaterSheet::buildMethodChips()
{
    auto *chips = new QWidget;
    auto *column = new QVBoxLayout(chips);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(fieldCaption(l10n::AppLocalizations::of().payLaterDownPaymentMethod()));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (const QString &method : downPaymentMethods()) {
        QPushButton *chip = internal::kindButton(core::paymentMethodLabel(method), "");
        chip->setObjectName(u"pay-later-method-"_s + method);
        chip->setCheckable(true);
        // Clicking a checkable chip toggles it, but refresh then resets every chip from m_method.
        // A click on the chip already chosen therefore leaves it checked.
        connect(chip, &QPushButton::clicked, this, [this, method] {
            m_method = method;
            refresh();
        });
        m_methodChips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    column->addLayout(row);
    return chips;
}

// Called with the cart's new total whenever the sale changes. The price is asked again because the
// customer's total depends on it.
void PayLaterSheet::setAmountGiven(qint64 amountDue)
{
    m_amountGiven = amountDue;
    priceSale();
}

void PayLaterSheet::priceSale()
{
    // Each request gets a number. Only the answer for the latest number is applied.
    const int asked = ++m_pricesAsked;
    // With no customer or no price function, the given total stands and no loyalty rate applies.
    if (!m_customer || !m_sources.priceFor) {
        m_amountDue = m_amountGiven;
        m_loyaltyPercentBp = 0;
        m_priced = true;
        refresh();
        return;
    }
    // Until the price for this customer is known, no down payment can be checked.
    m_priced = false;
    const auto take = [this, asked](const CreditSalePrice &price) {
        // A customer picked meanwhile has a price of their own coming.
        if (asked != m_pricesAsked)
            return;
        m_amountDue = price.amountDue;
        m_loyaltyPercentBp = price.loyaltyPercentBp;
        m_priced = true;
        refresh();
    };
    QFuture<CreditSalePrice> price;
    try {
        // A synchronous throw becomes a failed future, so it goes through runAction's failure path
        // instead of escaping the picker callback.
        price = m_sources.priceFor(*m_customer);
    } catch (...) {
        price = core::failedFuture<CreditSalePrice>(std::current_exception());
    }
    // A price known at once (the cart's own customer) is shown at once.
    if (price.isFinished() && !price.isCanceled() && price.resultCount() > 0)
        take(price.result());
    else
        ui::runAction(this, price, take);
    // This shows the pending state, or repeats the redraw after an immediate take.
    refresh();
}

PayLaterResult PayLaterSheet::result() const
{
    // With no customer, a default Customer is returned; the loyalty rate is the one from the last
    // applied price.
    PayLaterResult out{.customer = m_customer.value_or(data::Customer{}),
                       .downPayment = {},
                       .dueDate = m_dueDate,
                       .loyaltyPercentBp = m_loyaltyPercentBp};
    // A down payment of 0 gives no payment part at all rather than a part of 0.
    if (m_downPayment >= 1)
        out.downPayment = core::PaymentPart(m_method, m_downPayment);
    return out;
}

void PayLaterSheet::setDueDate(const QDate &day)
{
    // The due date is kept as midnight at the start of the picked day.
    m_dueDate = QDateTime(day, QTime(0, 0));
    refresh();
}

void PayLaterSheet::pickDueDate()
{
    // The date comes from the sources' clock, not the system clock directly.
    const QDate today = m_sources.clock().date();
    // With no date chosen yet, the calendar opens a week ahead. The range runs from today to 3650
    // days later.
    const QDate initial = m_dueDate ? m_dueDate->date() : today.addDays(7);
    core::whenFinished(pickDate(this, today, initial, today.addDays(3650)), this,
                       [this](QFuture<std::optional<QDate>> done) {
                           // Closed without a choice: the earlier date stays.
                           if (const std::optional<QDate> day = done.result())
                               setDueDate(*day);
                       });
}

void PayLaterSheet::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_total->setText(texts.splitTotal() + u" : "_s + core::Ariary::format(m_amountDue));
    // The method chips are hidden until a positive down payment is typed.
    m_methods->setVisible(m_downPayment > 0);
    const QList<QString> methods = downPaymentMethods();
    for (qsizetype i = 0; i < m_methodChips.size(); ++i) {
        m_methodChips[i]->setChecked(methods[i] == m_method);
        m_methodChips[i]->setStyleSheet(internal::chipStyle(methods[i] == m_method));
    }
    m_notice->setVisible(isFullyPaid());
    // With no due date, the button keeps its pick-a-date text.
    if (m_dueDate) {
        const QDate day = m_dueDate->date();
        m_dueDateButton->setText(
            texts.payLaterDueDateValue(twoDigits(day.day()), twoDigits(day.month()), QString::number(day.year())));
    }
    // This is the only place that enables or disables the button, so any state change must end in
    // refresh.
    m_validate->setEnabled(canValidate());
}

QFuture<std::optional<PayLaterResult>>
showPayLaterSheet(QWidget *screen, qint64 amountDue, std::optional<data::Customer> customer, PayLaterSources sources,
                  const common::CartController *sale)
{
    auto *content = new PayLaterSheet(amountDue, std::move(customer), std::move(sources));
    // sale is optional. The connection is owned by content, so it ends when the sheet content is
    // deleted.
    if (sale) {
        QObject::connect(sale, &common::CartController::stateChanged, content,
                         [content, sale] { content->setAmountGiven(sale->state().total()); });
    }
    // The sheet is parented to the calling screen.
    auto *sheet = new ui::BottomSheet(content, screen);
    // The cursor in its first field: what the cashier types at once counts.
    new ui::FirstFieldFocus(sheet);
    QObject::connect(content, &PayLaterSheet::validated, sheet,
                     [sheet](const PayLaterResult &result) { sheet->finish(QVariant::fromValue(result)); });
    return sheet->present<PayLaterResult>();
}

QFuture<std::optional<QDate>> pickDate(QWidget *screen, const QDate &first, const QDate &initial, const QDate &last)
{
    // The kit's calendar card shows its month, its weekdays and the whole month at once.
    return ui::DatePickerDialog::pick(screen, initial, first, last);
}

} // namespace korvi::cashier
