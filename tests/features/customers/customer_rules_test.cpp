/*
 * Checks the customer rules that need no database, each against fixed inputs and expected values.
 * It covers the age of a debt in whole days and the lateness limit, the loyalty tier label, how a
 * phone number becomes a "tel:" link, which sales stay open, and the name search of the
 * all-customers list model. The table-driven tests add the case name to each failure message.
 */
#include "features/customers/customer_figures.h"
#include "features/customers/customer_list_model.h"

#include <gtest/gtest.h>

namespace korvi::customers {
namespace {

using namespace Qt::StringLiterals;

TEST(CustomerRulesTest, TheAgeOfADebtDropsTheFractionAndTurnsRedAfterThirtyDays)
{
    // A fixed `now` keeps every case independent of the real clock.
    const QDateTime now(QDate(2024, 6, 15), QTime(10, 30));
    struct Case
    {
        const char *name;
        QDateTime oldest;
        qint64 days;
        bool late;
    } cases[] = {
        {"an hour ago", now.addSecs(-3600), 0, false},
        {"36 hours ago", now.addSecs(-36 * 3600), 1, false},
        {"exactly 30 days ago", now.addDays(-30), 30, false},
        {"31 days ago", now.addDays(-31), 31, true},
    };
    for (const Case &c : cases) {
        // A fraction of a day is dropped: 36 hours before `now` gives 1, and one hour gives 0.
        EXPECT_EQ(debtAgeDays(c.oldest, now), c.days) << c.name;
        // Lateness is judged on the day count, so exactly 30 days is not late and 31 is.
        EXPECT_EQ(isLateDebt(debtAgeDays(c.oldest, now)), c.late) << c.name;
    }
}

TEST(CustomerRulesTest, TheTierLabelUsesATrueMinusAndAFrenchRate)
{
    // A rate of 200 shows as "2 %" and 250 as "2,5 %", with a comma and U+2212 before it; the
    // tier's second field does not appear.
    EXPECT_EQ(tierLabel(core::LoyaltyTier{u"Bronze"_s, 100000, 200}), u"Bronze · \u22122 %"_s);
    EXPECT_EQ(tierLabel(core::LoyaltyTier{u"Or"_s, 0, 250}), u"Or · \u22122,5 %"_s);
    EXPECT_EQ(tierLabel(std::nullopt), std::nullopt);
}

TEST(CustomerRulesTest, OnlyDigitsAndALeadingPlusReachTheTelephoneLink)
{
    struct Case
    {
        // An empty `link` means no link is expected, either because there is no phone or because
        // nothing usable is left in it.
        std::optional<QString> phone;
        std::optional<QString> link;
    } cases[] = {
        {u"034 12 345 67"_s, u"tel:0341234567"_s},
        {u" +261 (34) 12-345.67 "_s, u"tel:+261341234567"_s},
        {u"034 12#345?x=1&y"_s, u"tel:034123451"_s},
        {u"12+34"_s, u"tel:1234"_s},
        {u"pas de numéro"_s, std::nullopt},
        {u"+"_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QUrl> link = telLink(c.phone);
        // The link is compared through its string form so that an absent link matches an expected
        // nullopt.
        EXPECT_EQ(link ? std::optional(link->toString()) : std::nullopt, c.link) << c.phone.value_or(u"(none)"_s).toStdString();
    }
}

TEST(CustomerRulesTest, OpenSalesKeepEveryRemainderButZeroInOrder)
{
    // A sale paid in full is dropped, while an overpaid sale is kept because its remainder, 5000 −
    // 6000, is not zero.
    const QList<core::UnpaidSale> sales{{.saleId = u"paid"_s, .total = 5000, .paid = 5000},
                                        {.saleId = u"open"_s, .total = 5000, .paid = 1000},
                                        {.saleId = u"over"_s, .total = 5000, .paid = 6000}};
    QStringList ids;
    for (const core::UnpaidSale &sale : openSales(sales))
        ids.append(sale.saleId);
    EXPECT_EQ(ids, (QStringList{u"open"_s, u"over"_s}));
}

TEST(CustomerRulesTest, TheSearchOfAllCustomersIsALowerCaseSubstringWithoutAccentFolding)
{
    QList<data::Customer> customers;
    for (const QString &name : {u"Marie"_s, u"Omar"_s, u"Élise"_s, u"Rabe"_s}) {
        data::Customer one;
        one.id = name;
        one.name = name;
        customers.append(one);
    }
    CustomerListModel model;
    model.setCustomers(customers);
    // The lambda rereads `shown()` on each call, so it always reflects the latest search.
    const auto shown = [&] {
        QStringList names;
        for (const data::Customer &customer : model.shown())
            names.append(customer.name);
        return names;
    };
    EXPECT_EQ(shown().size(), 4) << "no search: everyone";
    // The search is trimmed and lower-cased, so "mar" matches both "Marie" and "Omar".
    model.setSearch(u"  MAR "_s);
    EXPECT_EQ(shown(), (QStringList{u"Marie"_s, u"Omar"_s}));
    model.setSearch(u"eli"_s);
    EXPECT_TRUE(shown().isEmpty()) << "an accented letter does not find its plain form";
    model.setSearch(u"éli"_s);
    EXPECT_EQ(shown(), QStringList{u"Élise"_s});
    // `rowCount` follows the filtered list, not the four stored customers.
    EXPECT_EQ(model.rowCount(), 1);
}

} // namespace
} // namespace korvi::customers
