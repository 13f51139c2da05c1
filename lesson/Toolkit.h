// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"

#include <cstdint>
#include <optional>

namespace fomiru {

// What the lesson flow needs of the windowing toolkit. The window implements
// it with Qt; the tests with a scripted pump and a fake clock.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Runs the pending window events. When none is pending it blocks until
    // one arrives or `timeoutMs` has passed (without a timeout: until the
    // next event), so that a pause takes no processor time while nothing
    // happens. Returns false once the program is quitting: the caller must
    // then stop where it stands.
    virtual bool PumpEvents(std::optional<std::uint32_t> timeoutMs) = 0;
    // A millisecond counter that wraps at 2^32.
    virtual std::uint32_t TickCount() = 0;
    virtual void Beep() = 0;
    virtual void SetFocus(ElementId id) = 0;
    // Ends the program at once with exit status 0.
    virtual void Quit() = 0;
};

} // namespace fomiru
