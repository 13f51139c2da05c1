// SPDX-License-Identifier: MIT
#include "Pacing.h"

#include "board/Roles.h"

namespace fomiru {

namespace {

using role::kAllAtOnce;
using role::kClear;
using role::kNext;
using role::kOrdered;

// Counts a pause as in progress for as long as it lasts.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    // A copy would lower the count a second time.
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

} // namespace

Pacing::Pacing(Board& board, Toolkit& toolkit) : board_(board), toolkit_(toolkit) {}

bool Pacing::OrderedMode() const { return board_.Checked(kOrdered); }

bool Pacing::AwaitNextStep()
{
    if (quitting_) {
        return false;
    }
    // Closing the gate anew drops a press of Next made while nothing waited. In all-at-once mode
    // nextStep_ stays 1 and the gate passes without a pump.
    if (OrderedMode()) {
        nextStep_ = 0;
        toolkit_.SetFocus(kNext);
    }
    if (nextStep_ != 1) {
        // The pupil stops here to look at what the step wrote.
        board_.TellNews();
    }
    const DepthScope scope(depth_);
    // Nested gates share nextStep_. The press that opens an inner run's last gate leaves it at 1,
    // so the outer gate opens too as the calls return.
    while (nextStep_ != 1) {
        if (!toolkit_.PumpEvents(std::nullopt) || quitting_) {
            quitting_ = true;
            return false;
        }
    }
    return true;
}

bool Pacing::Wait(std::int32_t ms)
{
    if (quitting_) {
        return false;
    }
    if (ms <= 0) {
        return true;
    }
    const auto duration = static_cast<std::uint32_t>(ms);
    const std::uint32_t start = toolkit_.TickCount();
    std::uint32_t now = start;
    const DepthScope scope(depth_);
    // Unsigned subtraction keeps the elapsed time right across the
    // counter's wrap.
    while (static_cast<std::uint32_t>(now - start) < duration) {
        // Asking for the remainder keeps events from lengthening the pause: of 300 ms with 120
        // gone, the next pump gets 180. Quitting is remembered, so later pauses return false at
        // once.
        if (!toolkit_.PumpEvents(duration - static_cast<std::uint32_t>(now - start)) || quitting_) {
            quitting_ = true;
            return false;
        }
        now = toolkit_.TickCount();
    }
    return true;
}

void Pacing::NextClicked() { nextStep_ = 1; }

void Pacing::ModeClicked(int index)
{
    board_.SetChecked(kOrdered, index == 0);
    board_.SetChecked(kAllAtOnce, index != 0);
    if (index != 0) {
        board_.SetVisible(kNext, false);
        // Leaving 1 here also opens a gate that is waiting during this click.
        nextStep_ = 1;
    } else {
        board_.SetVisible(kNext, true);
        nextStep_ = 0;
    }
    toolkit_.SetFocus(kClear);
}

} // namespace fomiru
