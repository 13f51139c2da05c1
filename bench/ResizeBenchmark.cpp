// SPDX-License-Identifier: MIT
// One pass of the resize rule into an enlarged window (19200 × 12000 outer):
// the board's layout, and the board's with every widget following it. Each
// pass starts from the design layout, which is restored outside the timing.

#include "app/Form1.h"
#include "board/Board.h"
#include "worksheet/Worksheet.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Resizes `window` from its size to 3840 × 2160 px, as the window manager's
// resize gives it, and times the window's answer: the resize and the paint
// the platform asks for, once. A pass that painted nothing is an error,
// not a figure.
void TimeResizeTo4K(benchmark::State& state, QWidget& window)
{
    const QSize design = window.size();
    PaintCount count(window);
    for (auto _ : state) {
        window.resize(design);
        QApplication::processEvents();
        count.paints = 0;
        const auto start = std::chrono::steady_clock::now();
        window.resize(3840, 2160);
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        if (count.paints == 0) {
            state.SkipWithError("the resize was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// The window on a 4K screen from its design size: the resize rule, every
// widget following it, and the window painted.
void BM_WindowResize4K(benchmark::State& state)
{
    ShownWindow window;
    TimeResizeTo4K(state, window.form);
}
BENCHMARK(BM_WindowResize4K)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the platform takes for the same resize whatever the window holds:
// a window of the same size with nothing but its background (on X11, a new
// shared-memory image for the larger window, filled once).
void BM_PlainWindowResize4K(benchmark::State& state)
{
    QWidget plain;
    plain.resize(ShownWindow().form.size());
    plain.show();
    QApplication::processEvents();
    TimeResizeTo4K(state, plain);
}
BENCHMARK(BM_PlainWindowResize4K)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
