// SPDX-License-Identifier: MIT
#include "OperandEntry.h"

#include "Marker.h"
#include "TextNumber.h"

namespace fomiru {

namespace {

constexpr int kMaxResultDecimals = 6;
// No more places than the product has arrows for: the decimal-point lesson
// points at each, and its longest length counts on it.
static_assert(kMaxResultDecimals <= MarkerCount(MarkerKind::ProductArrow));

struct SplitOperand {
    std::string digits; // the text without its first point
    int decimals = 0;   // characters after the first point
    bool hasPoint = false;
};

SplitOperand Split(std::string_view text)
{
    SplitOperand split;
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        split.digits = std::string(text);
        return split;
    }
    split.hasPoint = true;
    split.digits = std::string(text.substr(0, point)) + std::string(text.substr(point + 1));
    split.decimals = static_cast<int>(text.size() - point - 1);
    return split;
}

// A factor is only usable as digits with at most one point and at least one
// digit: any other character would stand in a factor row reading 0 while the
// product text reads the whole text otherwise, and the worksheet would teach
// a wrong product. Full-width digits and points count as their ASCII forms.
bool IsFactorText(std::string_view input)
{
    const std::string text = NarrowDigits(input);
    int points = 0;
    int digits = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// A multiplier typed from its point (.25) gets the ones digit "0" a teacher
// writes in front of it; without it the multiplier row misses a digit and
// the row count leaves out a partial row.
std::string CompleteMultiplier(std::string_view input) { return WithOnesDigit(NarrowDigits(input)); }

bool CheckMultiplicand(std::string_view input)
{
    const std::string text = NarrowDigits(input);
    if (!IsFactorText(text)) {
        return false;
    }
    const bool point = text.find('.') != std::string::npos;
    return text.size() <= (point ? 5U : 4U);
}

// Checks a multiplier as typed, completed first.
bool CheckMultiplier(std::string_view input)
{
    // Usable as typed (a lone point is not), then measured as completed.
    if (!IsFactorText(input)) {
        return false;
    }
    const std::string text = CompleteMultiplier(input);
    if (text.find('.') == std::string::npos) {
        return text.size() <= 3;
    }
    return text.size() <= 4 || (text.size() == 5 && TextValue(text) < 1.0);
}

// The product of the two texts, as a number text, into the product display.
void WriteProductText(Worksheet& worksheet, std::string_view text1, std::string_view text2)
{
    worksheet.SetProductText(WithOnesDigit(NumberText(TextValue(text1) * TextValue(text2))));
}

} // namespace

void FillFactorRow(Worksheet& worksheet, Row row, const std::string& digits)
{
    const auto length = static_cast<int>(digits.size());
    for (int i = 0; i < length && i < CellCount(row); ++i) {
        worksheet.SetCell(row, i, std::string(1, digits[static_cast<std::size_t>(length - 1 - i)]));
    }
}

int PartialRowCount(const std::string& digitsB, double multiplierValue)
{
    const double v = multiplierValue;
    const std::size_t m = digitsB.size();
    if (m == 1 || (m == 2 && v < 1.0) || (m == 3 && v < 0.1) || (m == 4 && v < 0.01)) {
        return 1;
    }
    if (m == 2 || (m == 3 && v < 1.0)) {
        return 2;
    }
    return 3;
}

Entry EnterOperands(Worksheet& worksheet, std::string_view text1, std::string_view text2)
{
    Entry entry;
    if (text1.empty()) {
        entry.outcome = EntryOutcome::MultiplicandMissing;
        return entry;
    }
    if (text2.empty()) {
        entry.outcome = EntryOutcome::MultiplierMissing;
        return entry;
    }
    worksheet.Clear();

    const std::string multiplicand = NarrowDigits(text1);
    const std::string multiplier = CompleteMultiplier(text2);
    WriteProductText(worksheet, multiplicand, multiplier);

    entry.outcome = EntryOutcome::Refused;
    if (!CheckMultiplicand(multiplicand)) {
        return entry;
    }
    const SplitOperand a = Split(multiplicand);
    worksheet.SetDecimalsA(a.decimals);
    if (a.hasPoint) {
        worksheet.ShowMarker({MarkerKind::MultiplicandDot}, Row::MultiplicandRow, a.decimals);
    }
    FillFactorRow(worksheet, Row::MultiplicandRow, a.digits);

    if (!CheckMultiplier(text2)) {
        return entry;
    }
    const SplitOperand b = Split(multiplier);
    if (a.decimals + b.decimals > kMaxResultDecimals) {
        return entry;
    }
    worksheet.SetDecimalsB(b.decimals);
    if (b.hasPoint) {
        worksheet.ShowMarker({MarkerKind::MultiplierDot}, Row::MultiplierRow, b.decimals);
    }
    FillFactorRow(worksheet, Row::MultiplierRow, b.digits);

    entry.outcome = EntryOutcome::Accepted;
    entry.operands = {a.digits, b.digits, PartialRowCount(b.digits, TextValue(multiplier))};
    return entry;
}

} // namespace fomiru
