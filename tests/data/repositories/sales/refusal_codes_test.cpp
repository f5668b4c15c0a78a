/*
 * Checks, entry by entry, that each refusal in the table reaches the caller as a core::CodedError
 * carrying the expected ErrorCode. Each Refusal pairs a label, a call that produces a future and
 * the code it must fail with. asVoid lets calls with different result types share one table.
 * expectCoded runs each call, waits on its future, and checks both the code and the user message
 * derived from it.
 */
#include "sales_fixture.h"

#include "l10n/user_message.h"

using namespace korvi;
using namespace korvi::data;
using korvi::core::ErrorCode;
using korvi::test::SalesDbTest;
using korvi::test::cartOf;
using korvi::test::await;
using korvi::test::kCashier;

namespace {

// Each refusal of a sale, a payment, a cancellation or a stock change carries its code;
// the screens read it through userMessage, never the English message.
class RefusalCodesTest : public SalesDbTest
{
protected:
    // One table entry. The call runs only inside expectCoded, so the setup values its lambda
    // captures by reference must outlive the loop.
    struct Refusal
    {
        const char *what;
        std::function<QFuture<void>()> call;
        ErrorCode code;
    };

    template<class T>
    static QFuture<void> asVoid(QFuture<T> future)
    {
        // Discards the value so a future of any result type fits Refusal::call. If the source
        // future fails, the continuation is skipped and its exception carries through to the
        // returned future.
        return future.then([](T) {});
    }

    static void expectCoded(const Refusal &refusal)
    {
        QFuture<void> future = refusal.call();
        try {
            // Waiting on a failed future rethrows its stored exception. Reaching the next line
            // means the call was accepted, which is itself a failure.
            future.waitForFinished();
            ADD_FAILURE() << refusal.what << ": accepted";
        } catch (const core::CodedError &error) {
            EXPECT_EQ(error.code(), refusal.code) << refusal.what;
            // The expected message comes from a StateError built from the same code with the
            // placeholder text x. Matching it shows the user message depends on the code alone,
            // not on the exception's English text.
            EXPECT_EQ(l10n::userMessage(std::current_exception()),
                      l10n::userMessage(core::StateError(refusal.code, "x")))
                << refusal.what;
        } catch (const std::exception &error) {
            // An exception without a code is reported with its text, and the remaining refusals
            // still run.
            ADD_FAILURE() << refusal.what << ": no code on " << error.what();
        }
    }
};

TEST_F(RefusalCodesTest, SaleAndStockRefusalsCarryTheirCode)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 5000);
    const Sale sold = record(cartOf({{rice, 1000}}));
    const Sale credit = creditSale(QStringLiteral("client-1"), 5000);
    CreateSaleOptions tooMuchDown;
    tooMuchDown.customerId = QStringLiteral("client-1");
    tooMuchDown.downPayment = core::PaymentPart(QStringLiteral("cash"), 20000);
    // Cancelling sold here makes the second cancellation refusal reachable. The blank reason entry
    // also targets this cancelled sale, so it yields reasonRequired only because the reason is
    // checked before the sale's status.
    await(sales.cancelSale(QStringLiteral("erreur"), sold.id, kCashier));

    const Refusal refusals[] = {
        {"empty cart", [&] { return asVoid(sales.createSale(core::Cart(), kCashier, std::nullopt)); },
         ErrorCode::emptyCart},
        {"cheque without reference",
         [&] { return asVoid(sales.createSale(cartOf({{rice, 1000}}, QStringLiteral("cheque")), kCashier, {})); },
         ErrorCode::chequeNeedsReference},
        {"credit without customer",
         [&] { return asVoid(sales.createSale(cartOf({{rice, 1000}}, QStringLiteral("credit")), kCashier, {})); },
         ErrorCode::creditNeedsCustomer},
        {"down payment above the total",
         [&] {
             // The cart holds one line of rice, so a 20 000 down payment is above its total.
             return asVoid(
                 sales.createSale(cartOf({{rice, 1000}}, QStringLiteral("credit")), kCashier, {}, tooMuchDown));
         },
         ErrorCode::downPaymentOutOfRange},
        {"payment of nothing",
         [&] {
             return asVoid(sales.recordCustomerPayment(0, kCashier, QStringLiteral("client-1"),
                                                       QStringLiteral("cash"), std::nullopt, credit.id, std::nullopt));
         },
         ErrorCode::paymentInvalidAmount},
        {"payment above the debt",
         [&] {
             // credit totals 5 000 with no down payment, so 5 001 is one more than is owed.
             return asVoid(sales.recordCustomerPayment(5001, kCashier, QStringLiteral("client-1"),
                                                       QStringLiteral("cash"), std::nullopt, credit.id, std::nullopt));
         },
         ErrorCode::paymentExceedsDebt},
        {"payment on another sale",
         [&] {
             // sold is a paid cash sale, not an open credit sale of client-1, so it counts as an
             // unknown sale.
             return asVoid(sales.recordCustomerPayment(100, kCashier, QStringLiteral("client-1"),
                                                       QStringLiteral("cash"), std::nullopt, sold.id, std::nullopt));
         },
         ErrorCode::paymentUnknownSale},
        {"second cancellation", [&] { return sales.cancelSale(QStringLiteral("erreur"), sold.id, kCashier); },
         ErrorCode::saleAlreadyCancelled},
        {"unknown sale", [&] { return sales.cancelSale(QStringLiteral("erreur"), QStringLiteral("x"), kCashier); },
         ErrorCode::saleNotFound},
        {"blank reason", [&] { return sales.cancelSale(QStringLiteral(" "), sold.id, kCashier); },
         ErrorCode::reasonRequired},
        {"entry of nothing",
         [&] { return stock.recordEntry(now(), rice, 0, std::nullopt, std::nullopt, kCashier); },
         ErrorCode::quantityNotPositive},
    };
    // expectCoded uses only non-fatal checks, so every entry is tried even after one of them
    // fails.
    for (const Refusal &refusal : refusals)
        expectCoded(refusal);
}

} // namespace
