// SPDX-License-Identifier: MIT
#pragma once

#include "Worksheet.h"

namespace fomiru {

// Marks the product's decimal point on its row (the first partial row when
// `singleRow`, else the sum row), writes "0" into the empty cells the point
// needs, from cell 0 up to the ones place, and strikes the trailing zeros of
// the decimal part.
void PlaceResultDecimal(Worksheet& ws, bool singleRow);

} // namespace fomiru
