// SPDX-License-Identifier: MIT
#pragma once

#include "lesson/Toolkit.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace fomiru::test {

// A toolkit whose window events are a script: each pump runs the next
// scripted event. A timed pump with nothing scripted lets its whole timeout
// pass on the fake clock; an untimed pump with nothing scripted is a pause
// nobody would ever release, which ends the program so the test can see it.
class ScriptedToolkit : public Toolkit {
public:
    std::deque<std::function<void()>> events;
    std::uint32_t clock = 0;
    // How far a timed pump advances the clock at most; 0 for the full timeout.
    std::uint32_t tickStep = 0;
    int pumps = 0;
    int beeps = 0;
    bool stuck = false;
    bool quit = false;
    std::vector<ElementId> focus;
    // Called at every pump, before the scripted event runs.
    std::function<void()> onPump;

    void Then(std::function<void()> event) { events.push_back(std::move(event)); }

    bool PumpEvents(std::optional<std::uint32_t> timeoutMs) override
    {
        ++pumps;
        if (quit) {
            return false;
        }
        if (onPump) {
            onPump();
        }
        if (!events.empty()) {
            auto event = std::move(events.front());
            events.pop_front();
            event();
            return !quit;
        }
        if (timeoutMs) {
            clock += tickStep == 0 || *timeoutMs < tickStep ? *timeoutMs : tickStep;
            return true;
        }
        stuck = true;
        quit = true;
        return false;
    }
    std::uint32_t TickCount() override { return clock; }
    void Beep() override { ++beeps; }
    void SetFocus(ElementId id) override { focus.push_back(id); }
    void Quit() override { quit = true; }

    ElementId Focus() const { return focus.empty() ? ElementId{Element::Form1} : focus.back(); }
};

} // namespace fomiru::test
