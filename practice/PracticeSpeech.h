// SPDX-License-Identifier: MIT
#pragma once

#include "PracticeAsk.h"
#include "PracticeSheet.h"

#include <string>

namespace fomiru {

// What is said to the pupil, composed from the board's practice texts
// (board/PracticeSpokenText.h): a view shows it, a screen reader hears it.

// Where the ask is and what to work out: "1だんめ、一の位。8 かける 8".
std::string AskSpeech(const PracticeAsk& ask);
// Where the candidate of a point or a strike stands, `choice` places
// from the right as the flow counts them; empty for a digit.
std::string ChoiceSpeech(const PracticeAsk& ask, int choice);
// What the verdict on an answer to `ask` says; the hint names the answer.
// Empty for an ignored answer.
std::string VerdictSpeech(Verdict verdict, const PracticeAsk& ask);
// How many of the asks were right at the first try.
std::string FirstTriesSpeech(int right, int asks);

} // namespace fomiru
