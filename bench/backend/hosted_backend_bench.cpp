// Start-up of the hosted backend that the cloud tests use: a new PostgreSQL cluster, the
// backend's SQL loaded and the HTTP stand-in listening. Every test program pays it once,
// so it must stay well under 10 s.

#include "support/hosted/hosted_backend.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_StartAndStop(benchmark::State &state)
{
    for (auto _ : state) {
        korvi::test::hosted::HostedBackend backend;
        backend.start();
        benchmark::DoNotOptimize(backend.baseUrl());
        backend.stop();
    }
}
BENCHMARK(BM_StartAndStop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
