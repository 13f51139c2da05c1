// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace fomiru {

// An ASCII digit, 0 to 9 (std::isdigit depends on the locale).
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number text that starts at its point (.25) with the ones digit "0" a
// teacher writes in front of it; any other text as it is.
std::string WithOnesDigit(std::string text);

// The full-width digits and point a Japanese input method types, read as
// their ASCII forms, and the text a number too large to write is shown as:
// the characters beyond ASCII that these rules read and write, which a
// view's face must have.
inline constexpr std::string_view kWideDigits = "０１２３４５６７８９";
inline constexpr std::string_view kWidePoint = "．";
inline constexpr std::string_view kInfinityText = "∞";

// Full-width digits (kWideDigits) and the full-width point (kWidePoint)
// replaced by their ASCII forms. Every other character is kept as it is.
std::string NarrowDigits(std::string_view text);

// The one rule for reading any text as a number; it never fails. Blanks,
// tabs and line feeds are ignored; an optional sign, digits with at most one
// point and an optional exponent (E or D) are read up to the first character
// that does not continue them. No digit read gives 0. Full-width digits and
// points count as digits and points.
double TextValue(std::string_view input);

// The one rule for writing a number: rounded to 15 significant digits, always
// in positional form, trailing zeros and a trailing point dropped, no zero
// before the point of a magnitude below 1 (.06, -.5). Total over all doubles:
// infinities are written kInfinityText ("∞") and "-∞", NaN "NaN".
std::string NumberText(double value);

} // namespace fomiru
