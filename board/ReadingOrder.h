// SPDX-License-Identifier: MIT
#pragma once

#include "Board.h"
#include "Element.h"

#include <vector>

namespace fomiru {

// The window's elements in the order a screen reader reads them: the entry
// strip left to right, then the worksheet row by row from the top, each row
// left to right with the marks written on it where they stand, then the
// control column. What the pupil cannot see is left out: hidden elements,
// and the cells that hold no digit. Radio buttons belong to their frame and
// are not listed.
std::vector<ElementId> ReadingOrder(const Board& board);

} // namespace fomiru
