/*
 * Builds the sheet that divides a sale's total over several payment methods, and the function that
 * shows it and yields the parts. Each method gets an AmountField. Its changes update m_amounts and
 * m_refused, then refresh() redraws the remaining amount and enables "Valider" only when the sheet
 * balances. A click on "Valider", or Enter in a field, emits validated() with the non-zero parts,
 * and the sheet finishes with them.
 */
#include "features/cashier/payment/split_payment_sheet.h"

#include "core/format/ariary.h"
#include "core/payment/payment_method.h"
#include "features/cashier/payment/amount_field.h"
#include "features/cashier/cashier_widgets.h"
#include "features/common/cart/cart_controller.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/first_field_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

// This order sets both the order of the fields and the order of the emitted parts.
QList<QString> SplitPaymentSheet::methods()
{
    namespace pm = core::payment_method;
    return {pm::cash, pm::carte, pm::mvola, pm::orange, pm::airtel};
}

SplitPaymentSheet::SplitPaymentSheet(qint64 total, QWidget *parent)
    : QWidget(parent)
    , m_total(total)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"SplitPaymentSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::styledLabel(texts.splitTitle(), ui::AppText::po(800, 20)));
    m_totalText = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet));
    m_totalText->setObjectName(u"split-total"_s);
    column->addWidget(m_totalText);
    for (const QString &method : methods()) {
        // Every method starts at 0, so the sum is 0 at first and "Valider" stays off.
        m_amounts.insert(method, 0);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        QLabel *label = ui::styledLabel(core::paymentMethodLabel(method), ui::AppText::po(600, 14));
        label->setFixedWidth(130);
        auto *field = new AmountField(u"0"_s, Qt::AlignRight);
        field->lineEdit()->setObjectName(u"split-"_s + method);
        // The field itself is captured to read its error text when the amount changes.
        connect(field, &AmountField::amountChanged, this, [this, method, field](std::optional<qint64> amount) {
            // A part that does not read counts as 0 while its field shows why; the sheet
            // cannot be validated until it reads or is cleared.
            m_amounts[method] = amount.value_or(0);
            if (field->error().isEmpty())
                m_refused.remove(method);
            else
                m_refused.insert(method);
            refresh();
        });
        // Enter in any part validates once the parts add up, as "Valider" does.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            // The click goes through the button so that Enter and "Valider" take the same path and
            // the same isBalanced check.
            if (m_validate->isEnabled())
                m_validate->click();
        });
        row->addWidget(label);
        row->addWidget(field, 1);
        column->addLayout(row);
    }
    m_status = ui::styledLabel(QString(), ui::AppText::po(700, 14));
    m_status->setObjectName(u"split-status"_s);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumHeight(44);
    column->addWidget(m_status);
    m_validate = internal::kindButton(texts.splitValidate(), ui::buttonKind::primary);
    m_validate->setObjectName(u"split-validate"_s);
    m_validate->setMinimumHeight(48);
    connect(m_validate, &QPushButton::clicked, this, [this] {
        // Checked again at click time, as the total may have changed since the button was enabled.
        if (isBalanced())
            emit validated(parts());
    });
    column->addWidget(m_validate);
    refresh();
}

void SplitPaymentSheet::setTotal(qint64 total)
{
    m_total = total;
    refresh();
}

qint64 SplitPaymentSheet::entered() const
{
    qint64 sum = 0;
    // For example, amounts of max and 1: the check before adding the 1 returns max instead of
    // letting the sum overflow.
    for (qint64 amount : m_amounts) {
        // Absurdly long entries saturate rather than wrap round to a balanced sum.
        if (amount > std::numeric_limits<qint64>::max() - sum)
            return std::numeric_limits<qint64>::max();
        sum += amount;
    }
    return sum;
}

QList<core::PaymentPart> SplitPaymentSheet::parts() const
{
    QList<core::PaymentPart> result;
    // The loop runs over methods() rather than m_amounts, because a QMap iterates in key order,
    // not in the order offered. Zero amounts are left out.
    for (const QString &method : methods()) {
        if (m_amounts.value(method) > 0)
            result.append(core::PaymentPart(method, m_amounts.value(method)));
    }
    return result;
}

void SplitPaymentSheet::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_totalText->setText(texts.splitTotal() + u" : "_s + core::Ariary::format(m_total));
    const qint64 left = remaining();
    if (isBalanced()) {
        m_status->setText(texts.splitBalanced());
        m_status->setStyleSheet(
            ui::colors::css(u"background: $successGround; color: $successText; border-radius: 12px;"_s));
    } else {
        // A negative rest is written with the minus sign and coloured as an error.
        const QString amount = left < 0 ? u"\u2212"_s + core::Ariary::format(-left) : core::Ariary::format(left);
        m_status->setText(texts.splitRemaining() + u" : "_s + amount);
        m_status->setStyleSheet(
            left < 0 ? ui::colors::css(u"background: $white; color: $dangerRed; border: 1.5px solid $dangerRed;"
                                       " border-radius: 12px;"_s)
                     : ui::colors::css(u"background: $white; color: $ink; border: 1px solid $line;"
                                       " border-radius: 12px;"_s));
    }
    // "Valider" follows the same test as its click handler, so Enter in a field does nothing until
    // the sheet balances.
    m_validate->setEnabled(isBalanced());
}

QFuture<std::optional<QList<core::PaymentPart>>> showSplitPaymentSheet(QWidget *screen, qint64 total,
                                                                       const common::CartController *sale)
{
    auto *content = new SplitPaymentSheet(total);
    if (sale) {
        QObject::connect(sale, &common::CartController::stateChanged, content,
                         [content, sale] { content->setTotal(sale->state().total()); });
    }
    auto *sheet = new ui::BottomSheet(content, screen);
    // The cursor in its first field: what the cashier types at once counts.
    new ui::FirstFieldFocus(sheet);
    QObject::connect(content, &SplitPaymentSheet::validated, sheet,
                     [sheet](const QList<core::PaymentPart> &parts) { sheet->finish(QVariant::fromValue(parts)); });
    // No cancel signal is connected here; the sheet ends without parts only when it is dismissed.
    return sheet->present<QList<core::PaymentPart>>();
}

} // namespace korvi::cashier
