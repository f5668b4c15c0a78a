// Building the PDF of a 60-line sale receipt (goal: under 50 ms), and its layout alone,
// with the ticket face already registered as it is after the first receipt of a run.

#include "core/receipt/receipt_pdf.h"
#include "support/run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace korvi::core;
using namespace korvi::core::receipt;

namespace {

ReceiptInputs sixtyLineSale()
{
    ReceiptInputs in;
    in.shopName = QStringLiteral("Quincaillerie Ravo");
    in.receiptNumber = 4242;
    in.soldAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    // Quantities cycle through 1000, 1500 and 2000 in thousandths, and prices through 1500 to 6250
    // in steps of 250. Every tenth line carries 200 in its last field.
    for (int i = 1; i <= 60; ++i) {
        const qint64 qtyMilli = 1000 + 500 * (i % 3);
        const qint64 price = 1500 + 250 * (i % 20);
        // The line total is rounded half up from thousandths. For i = 1: (1500 × 1750 + 500) /
        // 1000 = 2625.
        const qint64 total = (qtyMilli * price + 500) / 1000;
        in.lines.append(ReceiptLine{QStringLiteral("Article de quincaillerie n°%1").arg(i), qtyMilli, price, total,
                                    i % 10 == 0 ? 200 : 0});
        in.subtotal += total;
    }
    in.loyaltyPercentBp = 250;
    // The loyalty rate of 250 basis points (2.5 %) of the subtotal is rounded to the nearest unit,
    // plus a flat 1200.
    in.discount = (in.subtotal * 250 + 5000) / 10000 + 1200;
    in.fees = {AppliedSaleFee(QStringLiteral("Livraison"), 3000)};
    // The 3000 matches the single delivery fee. The cash received is 5000 above the total, so the
    // sale leaves change.
    in.total = in.subtotal - in.discount + 3000;
    in.cashReceived = in.total + 5000;
    in.paymentLabel = QStringLiteral("Espèces");
    in.cashierName = QStringLiteral("Hery");
    return in;
}

void BM_BuildSixtyLineReceiptPdf(benchmark::State &state)
{
    const ReceiptInputs in = sixtyLineSale();
    // An untimed first build keeps one-time costs out of the iterations.
    benchmark::DoNotOptimize(buildReceiptPdf(in).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(buildReceiptPdf(in).size());
}
BENCHMARK(BM_BuildSixtyLineReceiptPdf)->Unit(benchmark::kMillisecond);

void BM_LayOutSixtyLineReceipt(benchmark::State &state)
{
    const ReceiptInputs in = sixtyLineSale();
    const TicketStyle style = TicketStyle::standard();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildReceiptDocument(in, style).pageSizes().size());
}
BENCHMARK(BM_LayOutSixtyLineReceipt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return korvi::bench::runBenchmarks(argc, argv);
}
