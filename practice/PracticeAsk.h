// SPDX-License-Identifier: MIT
#pragma once

#include "worksheet/Row.h"

#include <string>
#include <vector>

namespace fomiru {

// What the pupil is asked for: a digit into a cell, the product's point
// (answered with its number of decimal places) or a strike through a
// trailing zero (answered with the cell it strikes).
enum class AskKind { Digit, Point, Strike };

// Which figure of a column's work a digit is, so that a view or a spoken
// text can say what the pupil is to write.
enum class DigitPart {
    Ones,        // the ones of the column's total, written in the row
    Carry,       // its tens, written small over the next column
    LastCarry,   // the tens of a partial row's last column, written as the row's top digit
    PaddingZero, // a "0" the product's point needs between it and the digits
};

// A cell the pupil reads to work a digit out, with its text.
struct CellOperand {
    Row row = Row::MultiplicandRow;
    int index = 0;
    std::string text;
    friend bool operator==(const CellOperand&, const CellOperand&) = default;
};

struct PracticeAsk {
    AskKind kind = AskKind::Digit;
    // Digit: the cell's row; point and strike: the row the product stands in.
    Row row = Row::PartialRow1;
    // Digit and strike: the cell (cell 0 the rightmost); point: the number
    // of decimal places, the cells right of the point. What AnswerPlace
    // takes is this number.
    int index = 0;
    std::string text; // digit: the text the cell is to hold
    DigitPart part = DigitPart::Ones;
    // Digit: what the column's work reads, in the order a pupil says it:
    // multiplicand digit, multiplier digit, incoming carry for a partial
    // row; the partial rows' digits top to bottom, then the incoming carry,
    // for the sum. A cell that holds nothing is left out; a padding zero has
    // none.
    std::vector<CellOperand> operands;
    // The demonstration's stage that writes it (1 .. StageCount).
    int stage = 0;
};

} // namespace fomiru
