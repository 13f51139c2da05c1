// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include <array>
#include <string_view>

namespace fomiru {

// What a screen reader says for an element besides its own text, in UTF-8:
// a name where the element's text alone does not say what it is ("=" or
// "×") or where it has none (entry fields, dots, lines), and a description
// that tells a pupil what a control does. Both views give them: the window
// through Qt's accessibility, the page as its elements' names and
// descriptions. Empty leaves the view's default (the element's own text).
struct SpokenText {
    std::string_view name;
    std::string_view description;
};

SpokenText SpokenTextOf(ElementId id);

// What a screen reader is told that no element of the board shows: a
// sighted pupil sees what happened on the board, a blind one hears it.
enum class SpokenMessage {
    // The numbers typed could not be taken: the worksheet stays empty and
    // the focus goes back to the multiplicand.
    EntryRefused,
};
inline constexpr std::array kSpokenMessageKinds = {SpokenMessage::EntryRefused};

std::string_view SpokenMessageText(SpokenMessage message);

} // namespace fomiru
