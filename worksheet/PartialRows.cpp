// SPDX-License-Identifier: MIT
#include "PartialRows.h"

#include "DigitAndCarry.h"

#include <array>
#include <stdexcept>

namespace fomiru {

namespace {

struct PartialRowCells {
    Row carries;
    Row digits;
};

constexpr std::array<PartialRowCells, 3> kRows = {{
    {Row::CarryRow1, Row::PartialRow1},
    {Row::CarryRow2, Row::PartialRow2},
    {Row::CarryRow3, Row::PartialRow3},
}};

const PartialRowCells& RowsOf(int k)
{
    // Checked before the array is indexed, as k counts from 1 while kRows counts from 0.
    if (k < 1 || k > 3) {
        throw std::out_of_range("partial row number");
    }
    return kRows[static_cast<std::size_t>(k - 1)];
}

} // namespace

void ComputePartialRow(Worksheet& ws, int k, int n)
{
    const PartialRowCells& rows = RowsOf(k);
    const double b = ws.CellValue(Row::MultiplierRow, k - 1);
    for (int i = 0; i < n; ++i) {
        // Carry cell i - 1 stands over the column of digit i, so it holds what the previous pass
        // of this loop wrote.
        const double carryIn = i == 0 ? 0.0 : ws.CellValue(rows.carries, i - 1);
        const double total = ws.CellValue(Row::MultiplicandRow, i) * b + carryIn;
        WriteDigitAndCarry(ws, total, rows.carries, rows.digits, i);
        // No digit is left to take the last carry, so it becomes the row's top digit: 47 times 6
        // gives 42 (2, carry 4), then 24 + 4 = 28 (8, carry 2), and the 2 moves to cell 2 for 282.
        if (i == n - 1 && !ws.Cell(rows.carries, i).empty()) {
            ws.SetCell(rows.digits, i + 1, ws.Cell(rows.carries, i));
            ws.SetCell(rows.carries, i, std::string());
        }
    }
}

void ClearLeadingZero(Worksheet& ws, int k)
{
    const Row row = RowsOf(k).digits;
    for (int i = CellCount(row) - 1; i >= 0; --i) {
        if (ws.Cell(row, i).empty()) {
            continue;
        }
        // Only the topmost filled cell is judged, so a call removes at most one zero: 000 becomes
        // 00.
        if (ws.Cell(row, i) == "0") {
            ws.SetCell(row, i, std::string());
        }
        return;
    }
}

} // namespace fomiru
