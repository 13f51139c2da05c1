// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"

#include <string>

namespace fomiru {

// What the page queued for the program: a press, a key typed in a field (or
// in the practice's asked cell), a field's new text after an edit, the
// viewport's new size, or an arrow key on the practice's asked cell, which
// moves the place chosen for a point or a strike (its code the places, ←
// +1 and → -1, as places are counted leftwards). The page knows
// the kinds by the names the build prints with their numbers
// (PageContract.h's EventName), never by number.
enum class PageEventKind : int {
    None = 0,
    Click = 1,
    Key = 2,
    Text = 3,
    Resize = 4,
    Move = 5,
};

struct PageEvent {
    PageEventKind kind = PageEventKind::None;
    ElementId id{Element::Form1};
    int characterCode = 0;
    std::string text;
    double width = 0;  // CSS pixels, Resize only
    double height = 0; // CSS pixels, Resize only
};

} // namespace fomiru
