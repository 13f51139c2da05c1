// SPDX-License-Identifier: MIT
#pragma once

#include "Worksheet.h"

namespace fomiru {

// Partial product k (1 to 3): the multiplicand's n digits times multiplier
// cell k - 1, each carry written small over the column it goes to, the last
// carry moved down as the row's top digit. Every value is read back from the
// cells as they stand.
void ComputePartialRow(Worksheet& ws, int k, int n);

// Rows 2 and 3 only, once each: empties the row's top cell when it is a "0"
// standing above every other digit.
void ClearLeadingZero(Worksheet& ws, int k);

} // namespace fomiru
