// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

namespace fomiru {

// The ten rows of the written multiplication, top to bottom. Cell 0 is the
// rightmost cell of every row.
enum class Row {
    MultiplicandRow,
    MultiplierRow,
    CarryRow1,
    PartialRow1,
    CarryRow2,
    PartialRow2,
    CarryRow3,
    PartialRow3,
    SumCarryRow,
    SumRow,
};

inline constexpr std::array<Row, 10> kAllRows = {
    Row::MultiplicandRow, Row::MultiplierRow, Row::CarryRow1,   Row::PartialRow1, Row::CarryRow2,
    Row::PartialRow2,     Row::CarryRow3,     Row::PartialRow3, Row::SumCarryRow, Row::SumRow,
};

inline constexpr std::size_t RowIndex(Row row) { return static_cast<std::size_t>(row); }

// Fixed number of cells of a row; no step may address a cell beyond it.
inline constexpr int CellCount(Row row)
{
    constexpr std::array<int, 10> counts = {4, 4, 4, 7, 4, 5, 4, 5, 6, 7};
    return counts[RowIndex(row)];
}

// Cell i of a row stands in column i + ColumnShift(row) of the written
// multiplication; a carry stands one column left of the cell that made it.
inline constexpr int ColumnShift(Row row)
{
    constexpr std::array<int, 10> shifts = {0, 0, 1, 0, 2, 1, 3, 2, 1, 0};
    return shifts[RowIndex(row)];
}

inline constexpr bool IsCarryRow(Row row)
{
    return row == Row::CarryRow1 || row == Row::CarryRow2 || row == Row::CarryRow3 || row == Row::SumCarryRow;
}

} // namespace fomiru
