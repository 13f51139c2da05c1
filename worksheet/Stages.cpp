// SPDX-License-Identifier: MIT
#include "Stages.h"

#include "ColumnSum.h"
#include "PartialRows.h"
#include "ResultDecimal.h"

namespace fomiru {

// A single partial row is already the product and needs no sum stage; three rows take four stages.
int StageCount(const Operands& operands) { return operands.partialRowCount == 1 ? 1 : operands.partialRowCount + 1; }

void ShowStage(Worksheet& ws, const Operands& operands, int stage)
{
    const int n = static_cast<int>(operands.digitsA.size());
    const int rows = operands.partialRowCount;
    if (stage <= rows) {
        ComputePartialRow(ws, stage, n);
        if (stage > 1) {
            ClearLeadingZero(ws, stage);
        }
        if (rows == 1) {
            PlaceResultDecimal(ws, true);
        }
        // Stage 3 gets here only with three rows; with two, stage 3 is the sum and the rule is
        // drawn below.
        if (stage == 3) {
            ws.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
        }
        return;
    }
    if (rows == 2) {
        ws.ShowMarker({MarkerKind::SumRule}, Row::SumRow);
    }
    // The sum has to be written first, as placing the point reads the sum row's cells and fills
    // the empty ones.
    ComputeColumnSum(ws, rows, n);
    PlaceResultDecimal(ws, false);
}

EntryOutcome CompleteRun(Worksheet& ws, std::string_view text1, std::string_view text2)
{
    const Entry entry = EnterOperands(ws, text1, text2);
    // A refused entry may already have written the product text and a factor row, whereas a
    // missing operand returns before the worksheet is touched.
    if (entry.outcome == EntryOutcome::Refused) {
        ws.Clear();
    }
    if (entry.outcome != EntryOutcome::Accepted) {
        return entry.outcome;
    }
    for (int stage = 1; stage <= StageCount(entry.operands); ++stage) {
        ShowStage(ws, entry.operands, stage);
    }
    return entry.outcome;
}

} // namespace fomiru
