/*
 * Fills a rows section with one row per payment method: a fixed-width name, a bar whose length is
 * the method's share of the summed amounts, and a right-aligned rounded percentage. setSlices
 * rebuilds everything from the slices, largest first, and leaves the empty text when the amounts
 * total zero.
 */
#include "features/reports/report_payments.h"

#include "core/payment/payment_method.h"
#include "features/reports/report_bar.h"
#include "features/reports/report_row_parts.h"
#include "features/reports/report_rules.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korvi::reports {

ReportPayments::ReportPayments(QWidget *parent)
    : ReportSectionRows(l10n::AppLocalizations::of().reportsNoData(), QStringLiteral("report-payments"), parent)
{
}

QColor ReportPayments::colorOf(const QString &method)
{
    // Matching is exact on these lowercase keys; any other method falls through to green.
    if (method == QStringLiteral("mvola"))
        return ui::colors::mvolaText;
    if (method == QStringLiteral("orange"))
        return ui::colors::orangeMoneyText;
    if (method == QStringLiteral("airtel"))
        return ui::colors::airtelText;
    return ui::colors::successText;
}

void ReportPayments::setSlices(const QList<data::PaymentSlice> &slices)
{
    clear();
    qint64 total = 0;
    for (const data::PaymentSlice &slice : slices)
        total += slice.amount;
    // With a zero total every fraction and share would divide by zero, so the section stays on the
    // empty text that clear just showed.
    if (total == 0)
        return;
    for (const data::PaymentSlice &slice : paymentsLargestFirst(slices)) {
        auto *row = new QWidget;
        QHBoxLayout *layout = internal::rowOf(row, QStringLiteral("payment-row"));
        QLabel *name = internal::elided(core::paymentMethodLabel(slice.method), ui::AppText::po(600, 12.5),
                                        QStringLiteral("payment-name"));
        // A fixed column: the label alone would give its room to the bar.
        name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        name->setFixedWidth(110);
        auto *bar = new ReportBar;
        bar->setObjectName(QStringLiteral("payment-bar"));
        bar->setColor(colorOf(slice.method));
        // Example: amounts of 30000 and 10000 give fractions 0.75 and 0.25, shown as 75 % and 25
        // %.
        bar->setFraction(double(slice.amount) / double(total));
        auto *share = ui::styledLabel(QString::number(sharePercent(slice.amount, total)) + QStringLiteral(" %"),
                                      ui::AppText::po(700, 12.5), QStringLiteral("payment-share"));
        // The minimum width keeps a short share such as 5 % from giving its bar more room than the
        // bars in other rows.
        share->setMinimumWidth(40);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(name);
        layout->addWidget(bar, 1);
        layout->addWidget(share);
        addRow(row);
    }
}

} // namespace korvi::reports
