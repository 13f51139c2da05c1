// SPDX-License-Identifier: MIT
#pragma once

#include "worksheet/Marker.h"
#include "worksheet/OperandEntry.h"
#include "worksheet/Row.h"
#include "worksheet/Worksheet.h"

#include <array>
#include <string_view>
#include <vector>

namespace fomiru {

// One write of the demonstration's run into a cell or a marker.
struct RunWrite {
    int stage = -1; // 0 the entry, 1 .. StageCount the stages; -1 never written
    int order = -1; // its place among all the writes of the run
    // A marker's row and places as the run showed it (see
    // WorksheetObserver::MarkerShown).
    Row row = Row::MultiplicandRow;
    int places = 0;
    bool Written() const { return stage >= 0; }
};

// The last write of every cell and marker, by row and index, by kind and
// index.
struct RunWrites {
    std::array<std::vector<RunWrite>, kAllRows.size()> cells;
    std::array<std::vector<RunWrite>, kAllMarkerKinds.size()> markers;
};

// The demonstration's whole run of a pair, the entry and then every stage,
// on a worksheet of its own: the worksheet as CompleteRun leaves it, and for
// each cell and marker the write that left it so. A stage writes several
// kinds of figure at once (a single row's digits and the zeros its point
// needs), so the stage alone cannot tell them apart; the order of the
// writes can.
class FinishedRun {
public:
    FinishedRun(std::string_view text1, std::string_view text2);

    EntryOutcome Outcome() const { return outcome_; }
    const Operands& RunOperands() const { return operands_; }
    const Worksheet& Sheet() const { return sheet_; }

    // The write that left the cell's finished text (an emptying too).
    const RunWrite& CellWrite(Row row, int index) const;
    // The showing of a marker the finished worksheet shows; unwritten for
    // one it does not.
    const RunWrite& MarkerWrite(Marker marker) const;

private:
    EntryOutcome outcome_ = EntryOutcome::Refused;
    Operands operands_;
    Worksheet sheet_;
    RunWrites writes_;
};

} // namespace fomiru
