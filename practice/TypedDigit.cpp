// SPDX-License-Identifier: MIT
#include "TypedDigit.h"

#include "worksheet/TextNumber.h"

#include <string>

namespace fomiru {

std::optional<char> TypedDigit(std::string_view typed)
{
    // The entry's own reading of full-width digits, so a digit the fields
    // take is a digit here too.
    const std::string narrow = NarrowDigits(typed);
    if (narrow.size() != 1 || !IsDigit(narrow[0])) {
        return std::nullopt;
    }
    return narrow[0];
}

} // namespace fomiru
