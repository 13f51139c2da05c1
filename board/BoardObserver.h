// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

namespace fomiru {

// Told of every change of an element's state, so that the window can mirror
// it onto its widget.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void ElementChanged(ElementId id) = 0;
    // A resize pass that changed anything tells its changes between these
    // two, so that a view can apply them as one and repaint once at the end.
    virtual void LayoutStarting() {}
    virtual void LayoutFinished() {}
};

} // namespace fomiru
