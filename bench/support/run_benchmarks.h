#pragma once

#include <benchmark/benchmark.h>

namespace korvi::bench {

// Runs the benchmarks named on the command line, once the program has made its Qt
// application and anything else its benchmarks need; returns the exit code.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace korvi::bench
