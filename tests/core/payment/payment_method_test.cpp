/*
 * Checks three payment helpers against fixed tables: the display label and mobile-money flag of
 * each method key, the order in which allPaymentMethods lists the keys, and the fixed-width text
 * generateLocalReference makes from a date and time.
 */
#include "core/payment/local_reference.h"
#include "core/payment/payment_method.h"

#include <gtest/gtest.h>

using namespace korvi::core;

namespace {

TEST(PaymentMethodTest, LabelsAndMobileMoneyClassOfEveryKey)
{
    // One row per key, with the label and mobile-money flag expected for it.
    struct Case {
        QString key;
        QString label;
        bool mobileMoney;
    };
    // In the last three rows, an unknown key, the empty key and "MVola" all get the cash label and
    // are not mobile money, so keys match only in their exact lower-case form.
    const Case cases[] = {
        {QStringLiteral("cash"), QStringLiteral("Espèces"), false},
        {QStringLiteral("carte"), QStringLiteral("Carte"), false},
        {QStringLiteral("mvola"), QStringLiteral("MVola"), true},
        {QStringLiteral("orange"), QStringLiteral("Orange Money"), true},
        {QStringLiteral("airtel"), QStringLiteral("Airtel Money"), true},
        {QStringLiteral("cheque"), QStringLiteral("Chèque"), false},
        {QStringLiteral("split"), QStringLiteral("Plusieurs modes"), false},
        {QStringLiteral("credit"), QStringLiteral("Crédit (payer plus tard)"), false},
        // Unknown, empty and differently cased keys are not recognised.
        {QStringLiteral("bitcoin"), QStringLiteral("Espèces"), false},
        {QString(), QStringLiteral("Espèces"), false},
        {QStringLiteral("MVola"), QStringLiteral("Espèces"), false},
    };
    for (const Case &c : cases) {
        // Puts the key into any failure message, so a failing row can be told apart within the one
        // loop.
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(paymentMethodLabel(c.key), c.label);
        EXPECT_EQ(isMobileMoney(c.key), c.mobileMoney);
    }
}

TEST(PaymentMethodTest, AllKeysInTheirListedOrder)
{
    const QList<QString> expected{QStringLiteral("cash"),   QStringLiteral("carte"),  QStringLiteral("mvola"),
                                  QStringLiteral("orange"), QStringLiteral("airtel"), QStringLiteral("cheque"),
                                  QStringLiteral("split"),  QStringLiteral("credit")};
    // The lists are compared whole, so a missing key, an extra key or a swapped pair all fail.
    EXPECT_EQ(allPaymentMethods(), expected);
}

TEST(LocalReferenceTest, DateAndTimeOnFixedWidths)
{
    const QDateTime morning(QDate(2025, 1, 6), QTime(9, 3, 5));
    // 9:03:05 must come out as 090305, so each field is zero-padded: four digits for the year and
    // two for each other field.
    EXPECT_EQ(generateLocalReference(morning), QStringLiteral("20250106-090305"));
    const QDateTime evening(QDate(2024, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(generateLocalReference(evening), QStringLiteral("20241231-235959"));
    const QDateTime midnight(QDate(2025, 3, 1), QTime(0, 0, 0));
    EXPECT_EQ(generateLocalReference(midnight), QStringLiteral("20250301-000000"));
}

} // namespace
