// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"

namespace fomiru {

// The character code of the Enter key in KeyPress.
inline constexpr int kEnterKey = 13;

// Where a close request comes from, as QueryUnload receives it.
enum CloseOrigin : int {
    kClosedByUser = 0,    // the window's close box or its window menu
    kClosedOtherwise = 1, // the session ending, the program itself, ...
};

// The window's events as the lesson flow handles them. The window calls
// these from its own event handlers.
class Handlers {
public:
    virtual ~Handlers() = default;
    // A press of a button or a radio button (Option1 with its index).
    virtual void Click(ElementId id) = 0;
    // A key typed in an entry field (kEnterKey for Enter). The key is not
    // consumed.
    virtual void KeyPress(ElementId id, int characterCode) = 0;
    // A request to close the window, with its CloseOrigin.
    // Returns true to refuse it.
    virtual bool QueryUnload(int origin) = 0;
};

} // namespace fomiru
