// SPDX-License-Identifier: MIT
#pragma once

#include "FinishedRun.h"
#include "PracticeAsk.h"

#include <vector>

namespace fomiru {

struct OrderedAsks {
    std::vector<PracticeAsk> asks;
    // How many asks stand before the sum: once they are written the program
    // draws the rule itself. -1 where the finished worksheet has no rule.
    int ruleAfter = -1;
};

// Every figure the finished run wrote after its entry, as a pupil writes it
// on paper: each partial row from the right, a digit and then the carry it
// makes, the last carry as the row's top digit; the column sum the same
// way; then the product's point, the zeros it needs from the digits up to
// the ones place, and the strikes through the trailing zeros of the
// decimal part, rightmost first. The text asked is always the finished
// cell's; a cell the run leaves empty is never asked.
OrderedAsks OrderAsks(const FinishedRun& run);

} // namespace fomiru
