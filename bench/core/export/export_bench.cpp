// Exporting a long movements journal: its CSV text and its A4 landscape PDF (every
// cell a line cut to its column), for 1 000 and 5 000 movements.

#include "core/export/movement_export.h"
#include "support/run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace korvi::core::exporting;

namespace {

QList<MovementExportRow> journal(int count)
{
    QList<MovementExportRow> rows;
    rows.reserve(count);
    // Row i is stamped i minutes after this start, so 5 000 rows span about 83 hours.
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        // Two rows in three (i % 3 != 0) are sales with -1500, a sale reference and no supplier or
        // price; every third row, from i = 0, is a restock of 12000 with a supplier and 1750. For
        // 1 000 rows that gives 334 restocks and 666 sales.
        const bool out = i % 3 != 0;
        rows.append(MovementExportRow{QStringLiteral("Hery"),
                                      QStringLiteral("Article de quincaillerie n°%1 — vis inox 6 × 40 mm").arg(i),
                                      out ? -1500 : 12000, out ? QStringLiteral("Vente n°%1").arg(i) : QStringLiteral("Réapprovisionnement"),
                                      out ? QString() : QStringLiteral("Grossiste Andry"),
                                      out ? QStringLiteral("Vente") : QStringLiteral("Entrée"),
                                      out ? std::nullopt : std::optional<qint64>(1750), start.addSecs(60 * i)});
    }
    return rows;
}

void BM_MovementsCsv(benchmark::State &state)
{
    // The rows are built before the loop, so only CSV building is timed.
    const QList<MovementExportRow> rows = journal(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMovementsCsv(MovementExportL10n{}, rows).size());
}
BENCHMARK(BM_MovementsCsv)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MovementsPdf(benchmark::State &state)
{
    MovementExportPdfInputs in;
    in.typeFilterLabel = QStringLiteral("Tout");
    in.generatedAt = QDateTime(QDate(2026, 3, 31), QTime(18, 0));
    in.periodLabel = QStringLiteral("Ce mois");
    in.shopName = QStringLiteral("Quincaillerie Ravo");
    in.rows = journal(int(state.range(0)));
    // Totals are computed once from the same rows, outside the timed loop.
    in.totals = movementExportTotals(in.rows);
    // One untimed build before the loop keeps first-call costs out of the measured iterations.
    benchmark::DoNotOptimize(buildMovementsPdf(in).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMovementsPdf(in).size());
}
BENCHMARK(BM_MovementsPdf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller chose one, so QGuiApplication can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return korvi::bench::runBenchmarks(argc, argv);
}
