// SPDX-License-Identifier: MIT
#include "ColumnSum.h"

#include "DigitAndCarry.h"

#include <string>

namespace fomiru {

namespace {

// The cell value of a partial row at column c, 0 where the row has no cell.
double PartialAt(const Worksheet& ws, Row row, int column)
{
    const int index = column - ColumnShift(row);
    return index >= 0 && index < CellCount(row) ? ws.CellValue(row, index) : 0.0;
}

} // namespace

void ComputeColumnSum(Worksheet& ws, int rows, int n)
{
    // Column 0 holds only the first partial row: its text is copied as it is.
    ws.SetCell(Row::SumRow, 0, ws.Cell(Row::PartialRow1, 0));

    const int top = n + rows - 1;
    for (int c = 1; c <= top; ++c) {
        double total = ws.CellValue(Row::SumCarryRow, c - 1);
        // The first partial row holds no digit above column n, nor the second
        // above column n + 1, even where their cells exist.
        if (c <= n) {
            total += PartialAt(ws, Row::PartialRow1, c);
        }
        if (c <= n + 1) {
            total += PartialAt(ws, Row::PartialRow2, c);
        }
        if (rows == 3) {
            total += PartialAt(ws, Row::PartialRow3, c);
        }
        if (c == top) {
            if (total == 0.0) {
                ws.SetCell(Row::SumRow, c, std::string());
            } else {
                ws.SetCellNumber(Row::SumRow, c, total);
            }
            break;
        }
        WriteDigitAndCarry(ws, total, Row::SumCarryRow, Row::SumRow, c);
    }
}

} // namespace fomiru
