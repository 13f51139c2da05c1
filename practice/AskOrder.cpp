// SPDX-License-Identifier: MIT
#include "AskOrder.h"

#include <algorithm>
#include <array>

namespace fomiru {

namespace {

// A row of digits and the row of carries written small over it, filled
// together; the partial rows with the multiplier cell they multiply by.
struct WorkRows {
    Row digits;
    Row carries;
    int multiplierCell; // -1: the sum
};

// clang-format off
constexpr std::array<WorkRows, 3> kPartialRows = {{
    {Row::PartialRow1, Row::CarryRow1, 0},
    {Row::PartialRow2, Row::CarryRow2, 1},
    {Row::PartialRow3, Row::CarryRow3, 2},
}};
constexpr WorkRows kSumRows = {Row::SumRow, Row::SumCarryRow, -1};
// clang-format on

class Orderer {
public:
    explicit Orderer(const FinishedRun& run) : run_(run), sheet_(run.Sheet())
    {
        const RunWrite& dot = run.MarkerWrite({MarkerKind::ResultDot});
        pointOrder_ = dot.Written() ? dot.order : -1;
    }

    // A figure of the rows' own work: written by a stage, kept to the end,
    // and not one of the zeros the point brought.
    bool Worked(Row row, int index) const { return Asked(row, index) && !Padding(row, index); }
    bool Padding(Row row, int index) const
    {
        return pointOrder_ >= 0 && Asked(row, index) && run_.CellWrite(row, index).order > pointOrder_;
    }

    void AddRows(const WorkRows& rows, std::vector<PracticeAsk>& asks) const
    {
        const int cells = std::max(CellCount(rows.digits), CellCount(rows.carries));
        for (int i = 0; i < cells; ++i) {
            if (i < CellCount(rows.digits) && Worked(rows.digits, i)) {
                asks.push_back(DigitAsk(rows, rows.digits, i));
            }
            if (i < CellCount(rows.carries) && Worked(rows.carries, i)) {
                asks.push_back(DigitAsk(rows, rows.carries, i));
            }
        }
    }

    void AddPadding(std::vector<PracticeAsk>& asks) const
    {
        for (const Row row : kAllRows) {
            for (int i = 0; i < CellCount(row); ++i) {
                if (Padding(row, i)) {
                    PracticeAsk ask = CellAsk(row, i);
                    ask.part = DigitPart::PaddingZero;
                    asks.push_back(ask);
                }
            }
        }
    }

    void AddPoint(std::vector<PracticeAsk>& asks) const
    {
        const Marker dot{MarkerKind::ResultDot};
        if (sheet_.MarkerVisible(dot)) {
            asks.push_back(MarkerAsk(AskKind::Point, dot, run_.MarkerWrite(dot).places));
        }
    }

    void AddStrikes(std::vector<PracticeAsk>& asks) const
    {
        for (int i = 0; i < MarkerCount(MarkerKind::ZeroSlash); ++i) {
            const Marker slash{MarkerKind::ZeroSlash, i};
            if (sheet_.MarkerVisible(slash)) {
                asks.push_back(MarkerAsk(AskKind::Strike, slash, i));
            }
        }
    }

private:
    bool Asked(Row row, int index) const
    {
        return !sheet_.Cell(row, index).empty() && run_.CellWrite(row, index).stage >= 1;
    }

    PracticeAsk CellAsk(Row row, int index) const
    {
        PracticeAsk ask;
        ask.row = row;
        ask.index = index;
        ask.text = sheet_.Cell(row, index);
        ask.stage = run_.CellWrite(row, index).stage;
        return ask;
    }

    PracticeAsk MarkerAsk(AskKind kind, Marker marker, int index) const
    {
        const RunWrite& write = run_.MarkerWrite(marker);
        PracticeAsk ask;
        ask.kind = kind;
        ask.row = write.row;
        ask.index = index;
        ask.stage = write.stage;
        return ask;
    }

    PracticeAsk DigitAsk(const WorkRows& rows, Row row, int index) const
    {
        PracticeAsk ask = CellAsk(row, index);
        // The column whose total the figure comes from; a carry stands over
        // the column it goes to, one left of that.
        int column = index + ColumnShift(row);
        if (row == rows.carries) {
            ask.part = DigitPart::Carry;
            column -= 1;
        }
        if (rows.multiplierCell < 0) {
            AddSumOperands(column, ask.operands);
            return ask;
        }
        const int digits = static_cast<int>(run_.RunOperands().digitsA.size());
        if (row == rows.digits && index >= digits) {
            // The last carry, moved down: the tens of the last column.
            ask.part = DigitPart::LastCarry;
            column -= 1;
        }
        AddOperand(Row::MultiplicandRow, column - ColumnShift(rows.digits), ask.operands);
        AddOperand(Row::MultiplierRow, rows.multiplierCell, ask.operands);
        AddCarryIn(rows, column, ask.operands);
        return ask;
    }

    void AddSumOperands(int column, std::vector<CellOperand>& operands) const
    {
        for (const WorkRows& rows : kPartialRows) {
            AddOperand(rows.digits, column - ColumnShift(rows.digits), operands);
        }
        AddCarryIn(kSumRows, column, operands);
    }

    // The carry that stands over the column, made by the column right of it.
    void AddCarryIn(const WorkRows& rows, int column, std::vector<CellOperand>& operands) const
    {
        AddOperand(rows.carries, column - ColumnShift(rows.carries), operands);
    }

    void AddOperand(Row row, int index, std::vector<CellOperand>& operands) const
    {
        if (index >= 0 && index < CellCount(row) && !sheet_.Cell(row, index).empty()) {
            operands.push_back({row, index, sheet_.Cell(row, index)});
        }
    }

    const FinishedRun& run_;
    const Worksheet& sheet_;
    int pointOrder_ = -1;
};

} // namespace

OrderedAsks OrderAsks(const FinishedRun& run)
{
    OrderedAsks ordered;
    if (run.Outcome() != EntryOutcome::Accepted) {
        return ordered;
    }
    const Orderer orderer(run);
    for (const WorkRows& rows : kPartialRows) {
        orderer.AddRows(rows, ordered.asks);
    }
    if (run.Sheet().MarkerVisible({MarkerKind::SumRule})) {
        ordered.ruleAfter = static_cast<int>(ordered.asks.size());
    }
    orderer.AddRows(kSumRows, ordered.asks);
    // The point first: the zeros are the ones it needs, and only a zero
    // right of it is struck.
    orderer.AddPoint(ordered.asks);
    orderer.AddPadding(ordered.asks);
    orderer.AddStrikes(ordered.asks);
    return ordered;
}

} // namespace fomiru
