// Two tills of one shop, 1 000 sales each over 20 shared products, against the backend
// stand-in on PostgreSQL, with requests cut before and after the backend commits, 500
// answers, answers that never come, tills killed in the middle of a synchronisation and
// till B's clock two hours behind. The counters say whether every product's stock ends
// as its first stock minus everything sold, on both tills and in PostgreSQL
// ("wrongA", "wrongB", "wrongServer" must be 0), and what the link did meanwhile.
// Arguments: the seed.

#include "support/run_benchmarks.h"
#include "support/two_tills_run.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

korvi::test::hosted::HostedBackend *g_backend = nullptr;

void BM_TwoTillsSellingOverABadLink(benchmark::State &state)
{
    korvi::test::TwoTillsRun::Options options;
    options.seed = quint32(state.range(0));
    options.salesPerTill = 1000;
    options.products = 20;
    korvi::test::TwoTillsRun::Figures figures;
    for (auto _ : state)
        figures = korvi::test::TwoTillsRun::run(*g_backend, options);
    state.counters["sales"] = figures.sales;
    state.counters["units"] = double(figures.unitsSold);
    state.counters["syncs"] = figures.syncs;
    state.counters["failed"] = figures.failedSyncs;
    state.counters["kills"] = figures.kills;
    state.counters["cutBefore"] = figures.cutsBefore;
    state.counters["cutAfter"] = figures.cutsAfter;
    state.counters["hangs"] = figures.hangs;
    state.counters["wrongA"] = figures.productsWrongOnA;
    state.counters["wrongB"] = figures.productsWrongOnB;
    state.counters["wrongServer"] = figures.productsWrongOnServer;
    state.counters["dupReceipts"] = figures.duplicateReceipts;
    std::printf("seed %u: %s\n", options.seed, figures.summary().toUtf8().constData());
    if (!figures.converged())
        state.SkipWithError("the tills did not converge");
}
BENCHMARK(BM_TwoTillsSellingOverABadLink)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    korvi::test::hosted::HostedBackend backend;
    backend.start();
    g_backend = &backend;
    return korvi::bench::runBenchmarks(argc, argv);
}
