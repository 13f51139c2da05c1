// SPDX-License-Identifier: MIT
// One whole calculation run through the worksheet model, no window: the
// entry of 88.88 x 0.888, its three partial rows, the column sum and the
// product's point, the work behind "=" in all-at-once mode.

#include "worksheet/Stages.h"
#include "worksheet/Worksheet.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CompleteRun(benchmark::State& state)
{
    fomiru::Worksheet worksheet;
    for (auto _ : state) {
        const fomiru::EntryOutcome outcome = fomiru::CompleteRun(worksheet, "88.88", "0.888");
        benchmark::DoNotOptimize(outcome);
        benchmark::ClobberMemory();
    }
    if (worksheet.ProductText() != "78.92544") {
        state.SkipWithError("the run did not reach 78.92544");
    }
}
BENCHMARK(BM_CompleteRun)->Unit(benchmark::kMicrosecond);

} // namespace
