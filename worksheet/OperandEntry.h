// SPDX-License-Identifier: MIT
#pragma once

#include "Row.h"
#include "Worksheet.h"

#include <string>
#include <string_view>

namespace fomiru {

enum class EntryOutcome { Accepted, MultiplicandMissing, MultiplierMissing, Refused };

// What one calculation run takes from its entry and keeps to its end.
struct Operands {
    std::string digitsA;
    std::string digitsB;
    int partialRowCount = 0; // 1, 2 or 3
};

struct Entry {
    EntryOutcome outcome = EntryOutcome::Refused;
    Operands operands;
};

// The digit string into the row, its last character in cell 0.
void FillFactorRow(Worksheet& worksheet, Row row, const std::string& digits);

// How many partial rows the multiplier takes, from its digit string and its
// value, both as the entry took them.
int PartialRowCount(const std::string& digitsB, double multiplierValue);

// The entry of a calculation run: product text, checks, factor rows and
// dots. Past the two empty-field checks the worksheet is emptied first, so
// nothing of an earlier run is read as an operand. A pair whose product
// would have more than six decimal places is refused: the result rows have
// no ones place for it. On refusal the caller clears the board.
Entry EnterOperands(Worksheet& worksheet, std::string_view text1, std::string_view text2);

} // namespace fomiru
