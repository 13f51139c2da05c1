// SPDX-License-Identifier: MIT
#include "AccessibleText.h"

#include "board/SpokenText.h"

namespace fomiru {

namespace {

// The length goes along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

AccessibleText AccessibleTextOf(ElementId id)
{
    const SpokenText spoken = SpokenTextOf(id);
    return {FromUtf8(spoken.name), FromUtf8(spoken.description)};
}

} // namespace fomiru
