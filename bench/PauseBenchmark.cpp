// SPDX-License-Identifier: MIT
// What the pauses cost: the processor time a run takes while it waits at a
// gate, and how long Wait(300) really lasts.

#include "app/QtToolkit.h"
#include "board/Roles.h"
#include "lesson/ProgramCore.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The core with Qt's toolkit and no window.
struct Program {
    fomiru::QtToolkit toolkit{[](fomiru::ElementId) { return nullptr; }};
    fomiru::ProgramCore core{toolkit};
    fomiru::Board& board = core.Elements();
    fomiru::Lesson& lesson = core.Flow();
};

// A run of 12 x 3 in ordered mode waits at its only gate until "次へ" comes
// 5 s later; the figure is the processor share of one core meanwhile.
void BM_GateCpuUse(benchmark::State& state)
{
    for (auto _ : state) {
        Program program;
        program.board.SetText(fomiru::role::kMultiplicand, "12");
        program.board.SetText(fomiru::role::kMultiplier, "3");
        QTimer::singleShot(5000, Qt::PreciseTimer, [&] { program.lesson.Click(fomiru::role::kNext); });
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        program.lesson.Click({fomiru::Element::Command1});
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
    }
}
BENCHMARK(BM_GateCpuUse)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Wait300(benchmark::State& state)
{
    Program program;
    fomiru::Pacing pacing(program.board, program.toolkit);
    double longest = 0;
    double shortest = 1e9;
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        pacing.Wait(300);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        longest = std::max(longest, elapsed);
        shortest = std::min(shortest, elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["longest_ms"] = longest * 1000.0;
    state.counters["shortest_ms"] = shortest * 1000.0;
}
BENCHMARK(BM_Wait300)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
