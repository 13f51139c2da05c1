// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include <string>

namespace fomiru {

// Told of every change of an element's state, so that the window can mirror
// it onto its widget, and of what a screen reader is to be told.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void ElementChanged(ElementId id) = 0;
    // A text for a listening screen reader to say, in UTF-8, once: what has
    // just appeared on the board, or a message no element shows.
    virtual void Told(const std::string& text) = 0;
    // What was told is about a worksheet that is gone: where a view keeps
    // it for a reader to find, it goes.
    virtual void ToldWithdrawn() = 0;
    // A resize pass that changed anything tells its changes between these
    // two, so that a view can apply them as one and repaint once at the end.
    virtual void LayoutStarting() {}
    virtual void LayoutFinished() {}
};

} // namespace fomiru
