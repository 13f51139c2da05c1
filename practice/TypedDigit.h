// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace fomiru {

// The digit a key or an input method typed, half-width or full-width
// ("8", "８"), as PracticeSheet::AnswerDigit takes it; nothing for any
// other text, an empty one or more than one character.
std::optional<char> TypedDigit(std::string_view typed);

} // namespace fomiru
