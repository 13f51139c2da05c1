#pragma once

#include "Row.h"
#include "Worksheet.h"

#include <string>
#include <string_view>

namespace fomiru {

struct SplitOperand {
    std::string digits; // the text without its first point
    int decimals = 0;   // characters after the first point
    bool hasPoint = false;
};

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

SplitOperand Split(std::string_view text);

// A factor is only usable as digits with at most one point and at least one
// digit: any other character would stand in a factor row reading 0 while the
// product text reads the whole text otherwise, and the worksheet would teach
// a wrong product. Full-width digits and points count as their ASCII forms.
bool IsFactorText(std::string_view input);

// A multiplier typed from its point (.25) gets the ones digit "0" a teacher
// writes in front of it; without it the multiplier row misses a digit and
// the row count leaves out a partial row.
std::string CompleteMultiplier(std::string_view input);

bool CheckMultiplicand(std::string_view input);
// Checks a multiplier as typed, completed first.
bool CheckMultiplier(std::string_view input);

// The digit string into the row, its last character in cell 0.
void FillFactorRow(Worksheet& worksheet, Row row, const std::string& digits);

// How many partial rows the multiplier takes, from its digit string and its
// value, both as the entry took them.
int PartialRowCount(const std::string& digitsB, double multiplierValue);

// The product of the two texts, as a number text, into the product display.
void WriteProductText(Worksheet& worksheet, std::string_view text1, std::string_view text2);

// The entry of a calculation run: product text, checks, factor rows and
// dots. Past the two empty-field checks the worksheet is emptied first, so
// nothing of an earlier run is read as an operand. A pair whose product
// would have more than six decimal places is refused: the result rows have
// no ones place for it. On refusal the caller clears the board.
Entry EnterOperands(Worksheet& worksheet, std::string_view text1, std::string_view text2);

} // namespace fomiru
