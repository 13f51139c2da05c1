// SPDX-License-Identifier: MIT
#include "PracticeCore.h"

#include <string>

namespace fomiru {

namespace {

// The demonstration's caption, with the practice's name in the brackets.
constexpr const char* kCaption = "【 ふぉみる れんしゅう 】  by t.Mirune";

} // namespace

PracticeCore::PracticeCore(Toolkit& toolkit) : board_(worksheet_), flow_(worksheet_, board_, toolkit)
{
    worksheet_.SetObserver(&board_);
    flow_.Load();
    board_.SetText({Element::Form1}, kCaption);
}

} // namespace fomiru
