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

// Full-width digits (０ to ９) and the full-width point (．), as a Japanese
// input method types them, replaced by their ASCII forms. Every other
// character is kept as it is.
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
// infinities are written "∞" and "-∞", NaN "NaN".
std::string NumberText(double value);

} // namespace fomiru
