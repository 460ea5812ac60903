#include <benchmark/benchmark.h>

#include "jislib/jislib.h"

// The start-up load: open the embedded resource and read both tables (target: under 1 ms).
static void BM_LoadTablesFromResource(benchmark::State& state) {
    for (auto _ : state) {
        dbb::Jislib::loadResource();
        benchmark::DoNotOptimize(dbb::Jislib::sjisTable().back());
    }
}
BENCHMARK(BM_LoadTablesFromResource)->Unit(benchmark::kMicrosecond);

// Every construction after the first, such as a second static holder.
static void BM_ConstructWhenLoaded(benchmark::State& state) {
    dbb::Jislib::loadResource();
    for (auto _ : state) {
        dbb::Jislib holder;
        benchmark::DoNotOptimize(&holder);
    }
}
BENCHMARK(BM_ConstructWhenLoaded);
