// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

#include <deque>
#include <functional>

namespace fomiru::test {

// Steps meant for inside a pause: a click that enters a pause returns only
// when its sequence ends, so the steps are queued on a timer before it. Each
// step runs a little after the one before, so that it lands in the pause the
// previous step led to.
class SteppedScript {
public:
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Start(int delayMs = 30)
    {
        delayMs_ = delayMs;
        ScheduleNext();
    }
    bool Done() const { return steps_.empty(); }

private:
    void ScheduleNext()
    {
        if (steps_.empty()) {
            return;
        }
        QTimer::singleShot(delayMs_, [this] {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            ScheduleNext();
            step();
        });
    }

    std::deque<std::function<void()>> steps_;
    int delayMs_ = 30;
};

} // namespace fomiru::test
