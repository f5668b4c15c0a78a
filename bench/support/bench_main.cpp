// The entry point of the benchmark programs that need nothing before their run but an
// event loop (live values and futures report through it).

#include "support/run_benchmarks.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return korvi::bench::runBenchmarks(argc, argv);
}
