/*
 * Checks the sales repository's createSale against the rows it writes: the sale, its lines, its
 * payment rows, the stock change and movements, all at the fixture's current time. Carts are built
 * with cartOf, recorded through the fixture's record helper and read back through row helpers.
 * Parameterised suites cover receipt numbering, refused carts and options, the payment rows each
 * method calls for, and lines that fail. For refusals and failures, the expectation is a footprint
 * of zero and stock left as it was.
 */
#include "sales_fixture.h"

#include "core/error/argument_error.h"

#include <functional>

using namespace korvi;
using namespace korvi::data;
using korvi::test::SalesDbTest;
using korvi::test::kCashier;
using korvi::test::await;
using korvi::test::cartOf;

namespace {


class CreateSaleTest : public SalesDbTest
{
};

TEST_F(CreateSaleTest, RecordsSaleLinesPaymentAndStockAtOneInstant)
{
    const QString p1 = addProduct(QStringLiteral("Riz"), 2000);
    const QString p2 = addProduct(QStringLiteral("Sucre"), 5000);
    // At a unit price of 1000, 1500 milli costs 1500 and 1499 costs 1499, so the subtotal is 2999
    // and p2's 100 discount leaves a total of 2899.
    const core::Cart cart = cartOf({{p1, 1500}, {p2, 1499}}).setLineDiscount(p2, 100);

    const Sale sale = record(cart, {}, QStringLiteral("session-1"));

    EXPECT_EQ(sale.receiptNumber, 1);
    EXPECT_EQ(sale.subtotal, 2999);
    EXPECT_EQ(sale.discount, 100);
    EXPECT_EQ(sale.total, 2899);
    EXPECT_EQ(sale.paymentMethod, u"cash");
    EXPECT_EQ(sale.status, u"completed");
    EXPECT_EQ(sale.kind, u"product");
    // The fixture's clock; the same instant is expected on the sale, its payment and the product's
    // update.
    EXPECT_EQ(sale.soldAt, now());
    EXPECT_EQ(sale.sessionId, u"session-1");
    EXPECT_EQ(sale.cashierId, kCashier);
    EXPECT_FALSE(sale.isSynced);
    EXPECT_FALSE(sale.customerId || sale.customerName || sale.paymentSplit || sale.paymentReference);
    EXPECT_FALSE(sale.loyaltyPercentBp || sale.additionalFees || sale.cashReceived || sale.dueDate);
    EXPECT_EQ(sale, saleRow(sale.id)); // what was returned is what is stored

    const auto items = await(sales.getSaleWithItems(sale.id))->items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].productId, p1);
    EXPECT_EQ(items[0].qtyMilli, 1500);
    // Whole units round half up: 1500 milli gives 2 and 1499 gives 1.
    EXPECT_EQ(items[0].qty, 2);
    EXPECT_EQ(items[0].lineTotal, 1500);
    EXPECT_EQ(items[0].lineDiscount, 0); // written as 0, not left empty
    EXPECT_EQ(items[0].unitPrice, 1000);
    EXPECT_EQ(items[0].purchasePrice, 600);
    EXPECT_EQ(items[1].qty, 1);
    EXPECT_EQ(items[1].lineDiscount, 100);

    const QList<SalePayment> payments = paymentRows(sale.id);
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].method, u"cash");
    // The payment row takes the total after discounts, not the subtotal.
    EXPECT_EQ(payments[0].amount, 2899);
    EXPECT_EQ(payments[0].paidAt, sale.soldAt);
    EXPECT_EQ(payments[0].sessionId, u"session-1");
    EXPECT_EQ(payments[0].cashierId, kCashier);
    EXPECT_FALSE(payments[0].reference.has_value());

    const Product sold = product(p1);
    // Stock drops by the sold milli, 2000 - 1500 = 500, whose whole units round 0.5 up to 1.
    EXPECT_EQ(sold.stockQtyMilli, 500);
    EXPECT_EQ(sold.stockQty, 1);
    EXPECT_EQ(sold.updatedAt, now());
    EXPECT_FALSE(sold.isSynced);

    const QList<StockMovement> moves = movements();
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].productId, p1);
    EXPECT_EQ(moves[0].type, u"sale");
    EXPECT_EQ(moves[0].reason, QString(u"sale:" + sale.id));
    EXPECT_EQ(moves[0].qtyMilli, -1500);
    // The negative movement rounds away from zero: -1500 milli gives -2.
    EXPECT_EQ(moves[0].qty, -2);
    EXPECT_EQ(moves[0].occurredAt, sale.soldAt);
    EXPECT_EQ(moves[0].createdBy, kCashier);
    EXPECT_FALSE(moves[0].unitCost || moves[0].supplier);
    // 5000 - 1499.
    EXPECT_EQ(product(p2).stockQtyMilli, 3501);
}

enum class Removal { cancelled, deleted };

class ReceiptNumberTest : public SalesDbTest, public ::testing::WithParamInterface<std::pair<Removal, qint64>>
{
};

// Cancelled sales keep their number and the numbering goes on after them; a deleted
// sale that held the highest number gives it again.
TEST_P(ReceiptNumberTest, FollowsTheHighestLiveNumber)
{
    // How the fifth sale is taken away, and the number the next sale should then get.
    const auto [removal, expected] = GetParam();
    const core::Cart cart = cartOf({{QStringLiteral("svc"), 1000}}, QStringLiteral("cash"), core::CartKind::service);
    QString last;
    for (int i = 1; i <= 5; ++i) {
        const Sale sale = record(cart);
        EXPECT_EQ(sale.receiptNumber, i);
        last = sale.id;
    }
    if (removal == Removal::cancelled)
        await(sales.cancelSale(QStringLiteral("erreur"), last, kCashier));
    else
        markDeleted(QStringLiteral("sales"), last);

    EXPECT_EQ(record(cart).receiptNumber, expected);
}

INSTANTIATE_TEST_SUITE_P(Removals, ReceiptNumberTest,
                         ::testing::Values(std::pair(Removal::cancelled, 6), std::pair(Removal::deleted, 5)));

TEST_F(CreateSaleTest, KeepsCashReceivedOnlyWhenItCoversTheTotal)
{
    const struct
    {
        std::optional<qint64> received;
        std::optional<qint64> stored;
    } cases[] = {{10000, 10000}, {7500, 7500}, {5000, std::nullopt}, {std::nullopt, std::nullopt}};
    const core::Cart cart = cartOf({{QStringLiteral("svc"), 7500}}, QStringLiteral("cash"), core::CartKind::service);
    for (const auto &c : cases) {
        CreateSaleOptions options;
        options.cashReceived = c.received;
        const Sale sale = record(cart, options);
        EXPECT_EQ(sale.cashReceived, c.stored) << "received " << c.received.value_or(-1);
        const QList<SalePayment> payments = paymentRows(sale.id);
        ASSERT_EQ(payments.size(), 1);
        EXPECT_EQ(payments[0].amount, 7500); // the total, never the cash tendered
    }
}

struct Refusal
{
    const char *name;
    // Builds the cart from the id of a product the test has just added.
    std::function<core::Cart(const QString &product)> cart;
    std::function<void(CreateSaleOptions &)> options;
    std::string message;
    // True when the refusal comes as std::logic_error, false for std::invalid_argument.
    bool stateError;
};

// gtest prints a parameter through PrintTo, so a failure names its case instead of dumping its
// fields.
void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class CreateSaleRefusalTest : public SalesDbTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(CreateSaleRefusalTest, RefusesAndWritesNothing)
{
    const Refusal &refusal = GetParam();
    const QString id = addProduct(QStringLiteral("Riz"), 4000);
    CreateSaleOptions options;
    refusal.options(options);

    // Called directly, not through record, so the failed future can be inspected.
    const QFuture<Sale> future = sales.createSale(refusal.cart(id), kCashier, std::nullopt, options);
    if (refusal.stateError)
        EXPECT_EQ(test::failureOf<std::logic_error>(future), refusal.message);
    else
        EXPECT_EQ(test::failureOf<std::invalid_argument>(future), refusal.message);

    // Zero in all four counts means nothing of the sale was written.
    EXPECT_EQ(footprint(), (Footprint{0, 0, 0, 0}));
    EXPECT_EQ(product(id).stockQtyMilli, 4000);
}

core::Cart oneUnit(const QString &product, const char *method)
{
    return test::cartOf({{product, 10000}}, QString::fromLatin1(method));
}

// Only the empty cart is a state error; the rest are argument errors. A reference of spaces counts
// as none and an empty customer id as no customer. A down payment must be at least 0 and below the
// total, so one equal to the total is refused.
const Refusal kRefusals[] = {
    {"EmptyCart", [](const QString &) { return core::Cart(); }, [](CreateSaleOptions &) {},
     "cannot create a sale from an empty cart", true},
    {"ChequeWithoutReference", [](const QString &p) { return oneUnit(p, "cheque"); }, [](CreateSaleOptions &) {},
     "a cheque sale requires a reference", false},
    {"ChequeWithBlankReference", [](const QString &p) { return oneUnit(p, "cheque"); },
     [](CreateSaleOptions &o) { o.paymentReference = QStringLiteral("   "); }, "a cheque sale requires a reference",
     false},
    {"CreditWithoutCustomer", [](const QString &p) { return oneUnit(p, "credit"); }, [](CreateSaleOptions &) {},
     "a credit sale requires a customer", false},
    {"CreditWithEmptyCustomer", [](const QString &p) { return oneUnit(p, "credit"); },
     [](CreateSaleOptions &o) { o.customerId = QString(); }, "a credit sale requires a customer", false},
    {"DownPaymentCoveringTotal", [](const QString &p) { return oneUnit(p, "credit"); },
     [](CreateSaleOptions &o) {
         o.customerId = QStringLiteral("c1");
         o.downPayment = core::PaymentPart(QStringLiteral("cash"), 10000);
     },
     "down payment must be 0 <= d < total", false},
    {"NegativeDownPayment", [](const QString &p) { return oneUnit(p, "credit"); },
     [](CreateSaleOptions &o) {
         o.customerId = QStringLiteral("c1");
         o.downPayment = core::PaymentPart(QStringLiteral("cash"), -1);
     },
     "down payment must be 0 <= d < total", false},
};

INSTANTIATE_TEST_SUITE_P(Checks, CreateSaleRefusalTest, ::testing::ValuesIn(kRefusals),
                         test::CaseName());

struct Row
{
    QString method;
    qint64 amount;
    std::optional<QString> reference;
};

struct PaymentPath
{
    const char *name;
    QString cartMethod;
    std::function<void(CreateSaleOptions &)> options;
    QString storedMethod;
    std::optional<QString> storedSplit;
    std::optional<QString> storedReference;
    QList<Row> rows;
    bool reminderAtDueDate;
};

void PrintTo(const PaymentPath &c, std::ostream *out)
{
    *out << c.name;
}

class PaymentPathTest : public SalesDbTest, public ::testing::WithParamInterface<PaymentPath>
{
};

// Local midnight on April 1, given as the due date of credit sales and expected as their reminder
// time.
const QDateTime kDue(QDate(2025, 4, 1), QTime(0, 0), Qt::LocalTime);

TEST_P(PaymentPathTest, WritesThePaymentRowsThePaymentCallsFor)
{
    const PaymentPath &path = GetParam();
    CreateSaleOptions options;
    path.options(options);
    const Sale sale = record(cartOf({{QStringLiteral("svc"), 10000}}, path.cartMethod, core::CartKind::service),
                             options, QStringLiteral("session-1"));

    EXPECT_EQ(sale.paymentMethod, path.storedMethod);
    EXPECT_EQ(sale.paymentSplit, path.storedSplit);
    EXPECT_EQ(sale.paymentReference, path.storedReference);
    // A reminder is set only when a credit sale has a due date.
    EXPECT_EQ(sale.nextPaymentReminderAt, path.reminderAtDueDate ? std::optional(kDue) : std::nullopt);
    const QList<SalePayment> payments = paymentRows(sale.id);
    ASSERT_EQ(payments.size(), path.rows.size());
    for (qsizetype i = 0; i < payments.size(); ++i) {
        EXPECT_EQ(payments[i].method, path.rows[i].method) << "row " << i;
        EXPECT_EQ(payments[i].amount, path.rows[i].amount) << "row " << i;
        EXPECT_EQ(payments[i].reference, path.rows[i].reference) << "row " << i;
        // Each row is paid at the sale's own instant.
        EXPECT_EQ(payments[i].paidAt, sale.soldAt);
        EXPECT_EQ(payments[i].sessionId, u"session-1");
    }
}

void credit(CreateSaleOptions &o, std::optional<core::PaymentPart> down, std::optional<QDateTime> due)
{
    o.customerId = QStringLiteral("c1");
    o.downPayment = std::move(down);
    o.dueDate = due;
}

// The cheque reference keeps its spaces as given, though a blank one is refused. A credit sale
// writes a row only for a down payment above 0. A split of several parts stores the method split,
// the parts as JSON in their order, and one row per part.
const PaymentPath kPaths[] = {
    {"ChequeKeepsItsReferenceAsGiven", QStringLiteral("cheque"),
     [](CreateSaleOptions &o) { o.paymentReference = QStringLiteral(" CHQ 42 "); }, QStringLiteral("cheque"),
     std::nullopt, QStringLiteral(" CHQ 42 "), {{QStringLiteral("cheque"), 10000, QStringLiteral(" CHQ 42 ")}},
     false},
    {"MobileMoneyWithReference", QStringLiteral("mvola"),
     [](CreateSaleOptions &o) { o.paymentReference = QStringLiteral("MP240314"); }, QStringLiteral("mvola"),
     std::nullopt, QStringLiteral("MP240314"), {{QStringLiteral("mvola"), 10000, QStringLiteral("MP240314")}},
     false},
    {"CreditWithDownPayment", QStringLiteral("credit"),
     [](CreateSaleOptions &o) { credit(o, core::PaymentPart(QStringLiteral("mvola"), 2000), kDue); },
     QStringLiteral("credit"), std::nullopt, std::nullopt, {{QStringLiteral("mvola"), 2000, std::nullopt}}, true},
    {"CreditWithZeroDownPayment", QStringLiteral("credit"),
     [](CreateSaleOptions &o) { credit(o, core::PaymentPart(QStringLiteral("cash"), 0), kDue); },
     QStringLiteral("credit"), std::nullopt, std::nullopt, {}, true},
    {"CreditWithoutDueDate", QStringLiteral("credit"),
     [](CreateSaleOptions &o) { credit(o, std::nullopt, std::nullopt); }, QStringLiteral("credit"), std::nullopt,
     std::nullopt, {}, false},
    {"SplitOfThreeParts", QStringLiteral("cash"),
     [](CreateSaleOptions &o) {
         o.split = {core::PaymentPart(QStringLiteral("cash"), 5000), core::PaymentPart(QStringLiteral("carte"), 3000),
                    core::PaymentPart(QStringLiteral("mvola"), 2000)};
     },
     QStringLiteral("split"),
     QStringLiteral(R"([{"m":"cash","a":5000},{"m":"carte","a":3000},{"m":"mvola","a":2000}])"), std::nullopt,
     {{QStringLiteral("cash"), 5000, std::nullopt},
      {QStringLiteral("carte"), 3000, std::nullopt},
      {QStringLiteral("mvola"), 2000, std::nullopt}},
     false},
    // A split of one part is an ordinary sale of that part's method, whatever the cart held.
    {"SplitOfOnePart", QStringLiteral("cash"),
     [](CreateSaleOptions &o) { o.split = {core::PaymentPart(QStringLiteral("mvola"), 10000)}; },
     QStringLiteral("mvola"), std::nullopt, std::nullopt, {{QStringLiteral("mvola"), 10000, std::nullopt}}, false},
    {"SplitOfOnePartOnACreditCart", QStringLiteral("credit"),
     [](CreateSaleOptions &o) { o.split = {core::PaymentPart(QStringLiteral("orange"), 10000)}; },
     QStringLiteral("orange"), std::nullopt, std::nullopt, {{QStringLiteral("orange"), 10000, std::nullopt}},
     false},
};

INSTANTIATE_TEST_SUITE_P(Paths, PaymentPathTest, ::testing::ValuesIn(kPaths),
                         test::CaseName());

TEST_F(CreateSaleTest, FullyDiscountedSaleHasNoPaymentRow)
{
    // A line discount equal to the line leaves a total of 0.
    const core::Cart cart = cartOf({{QStringLiteral("svc"), 1000}}, QStringLiteral("cash"), core::CartKind::service)
                                .setLineDiscount(QStringLiteral("svc"), 1000);
    const Sale sale = record(cart);
    EXPECT_EQ(sale.total, 0);
    EXPECT_EQ(sale.discount, 1000);
    // No payment row of amount 0 is written.
    EXPECT_TRUE(paymentRows(sale.id).isEmpty());
}

TEST_F(CreateSaleTest, ServiceSaleWritesLinesButMovesNoStock)
{
    // The ids need not be products, since a service cart sells without touching stock.
    const core::Cart cart = cartOf({{QStringLiteral("svc-a"), 2000}, {QStringLiteral("svc-b"), 1000}},
                                   QStringLiteral("cash"), core::CartKind::service);
    const Sale sale = record(cart);
    EXPECT_EQ(sale.kind, u"service");
    EXPECT_EQ(count(QStringLiteral("sale_items")), 2);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
}

TEST_F(CreateSaleTest, SettlesCustomerLoyaltyAndFees)
{
    // A loyalty rate of 500 gives a discount of 500 on 10000; the name carries spaces in the cart.
    const core::Cart cart = cartOf({{QStringLiteral("svc"), 10000}}, QStringLiteral("cash"), core::CartKind::service)
                                .withCustomer(QStringLiteral("c1"), 500, QStringLiteral("  Rasoa  "))
                                .withFees({core::SaleFee(QStringLiteral("Livraison"), 2000, false),
                                           core::SaleFee(QStringLiteral("Emballage"), 1000, true)});

    const Sale fromCart = record(cart);
    EXPECT_EQ(fromCart.customerId, u"c1");
    // Stored trimmed.
    EXPECT_EQ(fromCart.customerName, u"Rasoa");
    EXPECT_EQ(fromCart.loyaltyPercentBp, 500);
    EXPECT_EQ(fromCart.discount, 500);
    // 9 500 net, + 2 000 fixed + 10 % of 9 500.
    EXPECT_EQ(fromCart.total, 12450);
    // Fees are stored as the encoded list the cart applied.
    EXPECT_EQ(fromCart.additionalFees, core::encodeSaleFees(cart.appliedFees()));

    CreateSaleOptions options;
    options.customerId = QStringLiteral("c2");
    options.customerName = QStringLiteral("   ");
    // Options win over the cart's customer, and a blank name is stored as none.
    const Sale overridden = record(cart, options);
    EXPECT_EQ(overridden.customerId, u"c2");
    EXPECT_FALSE(overridden.customerName.has_value());

    const Sale plain = record(cart.withoutCustomer().withFees({}));
    EXPECT_FALSE(plain.loyaltyPercentBp.has_value()); // a rate of 0 is not stored
    EXPECT_FALSE(plain.additionalFees.has_value());
}

class FailingLineTest : public SalesDbTest, public ::testing::WithParamInterface<const char *>
{
};

// A line that cannot be sold, after the sale and a first line were written, undoes all.
TEST_P(FailingLineTest, LeavesNoTraceOfTheSale)
{
    const QString good = addProduct(QStringLiteral("Riz"), 4000);
    // The parameter picks the broken line: an id with no product, or a real product sold at
    // quantity 0.
    const bool missing = QByteArray(GetParam()) == "MissingProduct";
    const QString bad = missing ? QStringLiteral("no-such-product") : addProduct(QStringLiteral("Sel"), 4000);
    const core::Cart cart = cartOf({{good, 1000}, {bad, missing ? 1000 : 0}});
    // Makes sure the zero line is still in the cart, so the failure comes from createSale itself.
    ASSERT_EQ(cart.lines().size(), 2);

    EXPECT_FALSE(test::failureOf<std::exception>(sales.createSale(cart, kCashier, std::nullopt)).empty());

    EXPECT_EQ(footprint(), (Footprint{0, 0, 0, 0}));
    const Product untouched = product(good);
    EXPECT_EQ(untouched.stockQtyMilli, 4000);
    // Still synced, so the product row was not rewritten.
    EXPECT_TRUE(untouched.isSynced);
}

INSTANTIATE_TEST_SUITE_P(Lines, FailingLineTest, ::testing::Values("MissingProduct", "ZeroQuantity"),
                         test::CaseName());

} // namespace
