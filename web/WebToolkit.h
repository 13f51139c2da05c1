// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "lesson/Toolkit.h"

#include <functional>

namespace fomiru {

// The lesson flow's view of the browser. The page only queues its events;
// a pump takes them out and dispatches them here, inside the module, so a
// handler never runs from JavaScript while a pause is suspended. With none
// queued, a pump suspends the module (Asyncify) on a promise that the next
// event or the deadline resolves: an idle page runs no timer at all.
class WebToolkit : public Toolkit {
public:
    using Dispatch = std::function<void(const PageEvent&)>;

    explicit WebToolkit(Dispatch dispatch);

    bool PumpEvents(std::optional<std::uint32_t> timeoutMs) override;
    std::uint32_t TickCount() override;
    void Beep() override;
    void SetFocus(ElementId id) override;
    void Quit() override;

    bool Quitting() const { return quitting_; }

    // The page's start and end, which both programs share: waits (the
    // module suspended) until the page has made the board's elements and
    // loaded its face, and gives the viewport's size in CSS pixels; and
    // has the page say that the program has ended.
    struct Viewport {
        double width = 0;
        double height = 0;
    };
    Viewport AwaitPage();
    static void ShowEnded();

private:
    // Dispatches every queued event, each to its end (a handler may pump
    // again and take later ones itself); false when none was queued.
    bool DispatchQueued();

    Dispatch dispatch_;
    // Events being dispatched, nested: a pump called inside one is a pause.
    int dispatching_ = 0;
    bool quitting_ = false;
};

} // namespace fomiru
