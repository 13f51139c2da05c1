// SPDX-License-Identifier: MIT
#pragma once

#include "Row.h"
#include "Worksheet.h"

namespace fomiru {

// A column's total as it is written down: its tens as the small carry in
// cell `index` of `carries` (left empty when there is none), the rest as the
// digit in cell `index` of `digits`. The digit is worked out from the carry
// as it stands in its cell, as every step reads its operands back.
void WriteDigitAndCarry(Worksheet& ws, double total, Row carries, Row digits, int index);

} // namespace fomiru
