// SPDX-License-Identifier: MIT
#pragma once

#include "OperandEntry.h"
#include "Worksheet.h"

#include <string_view>

namespace fomiru {

// The stages in which a run writes the worksheet after its entry, the way a
// teacher writes it on the board; a step gate stands before each stage.
// One partial row: the row with the product's point. Two: row 1, row 2, then
// the rule with the sum and its point. Three: row 1, row 2, row 3 with the
// rule, then the sum and its point.
int StageCount(const Operands& operands);
void ShowStage(Worksheet& ws, const Operands& operands, int stage);

// A whole run without pauses: the entry, then every stage. On refusal the
// worksheet is left cleared.
EntryOutcome CompleteRun(Worksheet& ws, std::string_view text1, std::string_view text2);

} // namespace fomiru
