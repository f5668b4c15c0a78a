#pragma once

#include "core/cash/payment_ventilation.h"
#include "core/numeric/wide_math.h"
#include "data/repositories/reports/category_slice.h"
#include "data/repositories/reports/payment_slice.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/product_revenue.h"
#include "data/repositories/reports/top_product.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

// The figures of one local day from which the figures of any run of whole days are
// summed (the same rules as report_figures.h, applied sale by sale). Sums are kept in
// 128 bits and brought to the 64-bit range once, when a period is read, as the plain
// reads do.
namespace korvi::data::internal {

using core::internal::Wide;

// Where a group was first met in the order the plain reads go through their rows:
// (row, part of the row), compared as a pair.
using FirstSeen = std::pair<qint64, qint64>;

// Money of one method: payment rows, or the parts of sales paid whole.
struct MethodFigures
{
    Wide amount = 0;
    FirstSeen first{};
};

// The lines of one product (by id) or of one name.
struct LineGroup
{
    QString name;         // the name on the first line
    qint64 firstItem = 0; // rowid of the first line
    Wide qtyMilli = 0;
    Wide net = 0;
    Wide margin = 0;
    Wide lineTotal = 0;
};

struct DayFigures
{
    // The sales of the day (by their sale date).
    qint64 salesCount = 0;
    Wide revenue = 0;
    Wide lineMargins = 0;
    Wide fees = 0;
    Wide discountsTaken = 0;
    Wide receivable = 0;
    // Money received on the day: payment rows by their date, sales paid whole by theirs.
    core::PaymentVentilation collected;
    Wide received = 0;
    QHash<QString, MethodFigures> paymentMethods;
    QHash<QString, MethodFigures> wholeSaleMethods;
    // The lines of the sales of the day, by product and by name: only when `withLines`
    // (the totals above count every line either way).
    bool withLines = false;
    QHash<QString, LineGroup> products;
    QHash<QString, LineGroup> names;
};

// How much of each day a figure needs: its totals, or its lines by product too.
enum class DayDetail { Totals, Lines };

using Days = QList<std::shared_ptr<const DayFigures>>;

// The figures of the days as those of one longer day: every figure of the functions
// below is the same over the sum as over the days. The sum has lines when every day has.
DayFigures sumOfDays(const Days &days);

// The sales part of the summary of the days (expenses are the caller's).
PeriodSummary summaryOfDays(const Days &days);
// Money received on each day.
qint64 receivedOn(const DayFigures &day);
QList<PaymentSlice> paymentBreakdownOfDays(const Days &days);
// `categories`: product id → category, as readProductCategories gives it.
QList<CategorySlice> categoryBreakdownOfDays(const Days &days,
                                             const QHash<QString, std::optional<QString>> &categories);
QList<TopProduct> topProductsOfDays(const Days &days);
// `names`: product id → display name, as readProductNames gives it.
QList<ProductRevenue> productRevenueOfDays(const Days &days, const QHash<QString, QString> &names);
QSet<QString> soldProductIdsOfDays(const Days &days);
// One product's figures over the days: (quantity, net revenue), brought to 64 bits.
std::pair<qint64, qint64> productFiguresOfDays(const Days &days, const QString &productId);

} // namespace korvi::data::internal
