// SPDX-License-Identifier: MIT
#pragma once

#include "Toolkit.h"
#include "board/Board.h"

#include <cstdint>

namespace fomiru {

// The two pauses of the long sequences and the timing mode that governs the
// step gate. A pause keeps the window live: it runs the window's events,
// whose handlers may start further sequences inside it.
class Pacing {
public:
    // Deeper nesting than this is refused by the handlers, so that a key held
    // down cannot exhaust the stack.
    static constexpr int kMaxNestedPauses = 32;

    Pacing(Board& board, Toolkit& toolkit);

    int NextStep() const { return nextStep_; }
    void SetNextStep(int value) { nextStep_ = value; }
    // Pauses in progress, nested inside each other.
    int Depth() const { return depth_; }
    bool Quitting() const { return quitting_; }
    void SetQuitting() { quitting_ = true; }

    // The step gate: in ordered mode it waits for "次へ", in all-at-once mode
    // it passes. Returns false when the program is quitting; the sequence
    // must then stop where it stands.
    bool AwaitNextStep();
    // Waits `ms` milliseconds with the window live; returns false when the
    // program is quitting.
    bool Wait(std::int32_t ms);

    // Click of "次へ".
    void NextClicked();
    // Click of the timing-mode radio button `index`.
    void ModeClicked(int index);

private:
    bool OrderedMode() const;

    Board& board_;
    Toolkit& toolkit_;
    int nextStep_ = 0;
    int depth_ = 0;
    bool quitting_ = false;
};

} // namespace fomiru
