// SPDX-License-Identifier: MIT
// One pass of the resize rule into an enlarged window (19200 × 12000 outer):
// the board's layout, and the board's with every widget following it. Each
// pass starts from the design layout, which is restored outside the timing.

#include "app/Form1.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using fomiru::MarkerKind;
using fomiru::Row;

// A finished 88.88 × 0.888 as far as the rule cares: both factor dots, the
// result dot and the rule shown, so re-placing markers is part of the pass.
void ShowMarkers(fomiru::Worksheet& worksheet)
{
    worksheet.SetDecimalsA(2);
    worksheet.SetDecimalsB(3);
    worksheet.SetCell(Row::SumRow, 0, "4");
    worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, 2);
    worksheet.ShowMarker({MarkerKind::MultiplierDot}, Row::MultiplierRow, 3);
    worksheet.ShowMarker({MarkerKind::ResultDot}, Row::SumRow, 5);
    worksheet.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
}

template <typename Pass> void TimeEnlargements(benchmark::State& state, fomiru::Board& board, Pass pass)
{
    for (auto _ : state) {
        board.Resize(12795, 7995, false);
        const auto start = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_BoardResize(benchmark::State& state)
{
    fomiru::Worksheet worksheet;
    fomiru::Board board(worksheet);
    worksheet.SetObserver(&board);
    ShowMarkers(worksheet);
    TimeEnlargements(state, board, [&] { board.Resize(19200, 12000, false); });
}
BENCHMARK(BM_BoardResize)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The finished worksheet's markers on a shown window.
struct ShownWindow {
    ShownWindow()
    {
        worksheet.SetObserver(&board);
        form.show();
        QApplication::processEvents();
        ShowMarkers(worksheet);
    }

    fomiru::Worksheet worksheet;
    fomiru::Board board{worksheet};
    fomiru::Form1 form{board};
};

void BM_BoardAndWidgetsResize(benchmark::State& state)
{
    ShownWindow window;
    // Repaints are only requested by the pass; they are painted afterwards,
    // outside the timing, so they do not pile up.
    TimeEnlargements(state, window.board, [&] { window.board.Resize(19200, 12000, false); });
    QApplication::processEvents();
}
BENCHMARK(BM_BoardAndWidgetsResize)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The window on a 4K screen, 3840 × 2160 px from its design size, as the
// window manager's resize gives it: the resize rule, every widget following
// it, and the window painted.
void BM_WindowResize4K(benchmark::State& state)
{
    ShownWindow window;
    fomiru::Form1& form = window.form;
    const QSize design = form.size();
    for (auto _ : state) {
        form.resize(design);
        QApplication::processEvents();
        form.repaint();
        const auto start = std::chrono::steady_clock::now();
        form.resize(3840, 2160);
        QApplication::processEvents();
        form.repaint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_WindowResize4K)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
