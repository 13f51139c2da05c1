// SPDX-License-Identifier: MIT
#pragma once

#include "Worksheet.h"

namespace fomiru {

// Adds the partial rows (2 or 3 of them, over a multiplicand of n digits)
// column by column from the right into the sum row, each carry written small
// in the sum-carry row over the column it goes to.
void ComputeColumnSum(Worksheet& ws, int rows, int n);

} // namespace fomiru
