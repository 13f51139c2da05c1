#pragma once

#include "board/Element.h"

namespace fomiru {

// The window's events as the lesson flow handles them. The window calls
// these from its own event handlers.
class Handlers {
public:
    virtual ~Handlers() = default;
    // A press of a button or a radio button (Option1 with its index).
    virtual void Click(ElementId id) = 0;
    // A key typed in an entry field; 13 is Enter. The key is not consumed.
    virtual void KeyPress(ElementId id, int characterCode) = 0;
    // A request to close the window; origin 0 is the user's close command.
    // Returns true to refuse it.
    virtual bool QueryUnload(int origin) = 0;
};

} // namespace fomiru
