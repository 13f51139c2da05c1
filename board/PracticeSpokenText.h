// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace fomiru {

// What fomiru れんしゅう says of its asks and of the pupil's answers, in
// UTF-8: templates whose fields in braces ("{row}") the practice fills in
// (practice/PracticeSpeech.h). Kept apart from the demonstration's spoken
// texts, so that the demonstration's reading is what it was.
enum class PracticeMessage {
    DigitAsk,         // a figure of a column's work: "{row}、{place}。{work}"
    CarryAsk,         // its carry: "{row}、{place}のくり上がり。{work}"
    LastCarryAsk,     // the last carry, written as the row's top digit
    PaddingAsk,       // a zero the product's point needs
    PointAsk,         // where the product's point goes
    StrikeAsk,        // a trailing zero of the decimal part to strike
    PointChoice,      // where the candidate point stands, {n} places from the right
    PointChoiceRight, // the candidate point right of the rightmost digit
    StrikeChoice,     // the cell the candidate strike crosses, the {n}th from the right
    Right,
    Wrong,
    DigitHint,
    PointHint,
    StrikeHint,
    FirstTries,      // how many asks were right at the first try, of how many
    PartialRow,      // the name of partial row {n}
    SumRow,          // the column sum
    ProductRow,      // the product, for the zeros its point needs
    Times,           // between the factors' digits of a column
    Plus,            // between the addends and before a carry
    DigitKeyHelp,    // what a digit key of the pad does (its name is its digit)
    TakeBackKey,     // the name of the pad's take-back key
    TakeBackKeyHelp, // what it does
};
inline constexpr std::array kPracticeMessageKinds = {
    PracticeMessage::DigitAsk,     PracticeMessage::CarryAsk,
    PracticeMessage::LastCarryAsk, PracticeMessage::PaddingAsk,
    PracticeMessage::PointAsk,     PracticeMessage::StrikeAsk,
    PracticeMessage::Right,        PracticeMessage::Wrong,
    PracticeMessage::DigitHint,    PracticeMessage::PointHint,
    PracticeMessage::StrikeHint,   PracticeMessage::FirstTries,
    PracticeMessage::PartialRow,   PracticeMessage::SumRow,
    PracticeMessage::ProductRow,   PracticeMessage::Times,
    PracticeMessage::Plus,         PracticeMessage::DigitKeyHelp,
    PracticeMessage::TakeBackKey,  PracticeMessage::TakeBackKeyHelp,
    PracticeMessage::PointChoice,  PracticeMessage::PointChoiceRight,
    PracticeMessage::StrikeChoice,
};

// What the practice shows in its texts under the product and tells in
// one message: the verdicts and the count of first tries, joined by the
// separator.
inline constexpr std::array kPracticeShownMessages = {
    PracticeMessage::Right,     PracticeMessage::Wrong,      PracticeMessage::DigitHint,
    PracticeMessage::PointHint, PracticeMessage::StrikeHint, PracticeMessage::FirstTries,
};
inline constexpr std::string_view kPracticeToldSeparator = "。";

std::string_view PracticeMessageText(PracticeMessage message);

// The name of a column of the written multiplication, counted from the
// ones: "一の位", "十の位", … as the pupil reads the rows as whole numbers;
// empty past the widest row.
std::string_view PlaceName(int column);

} // namespace fomiru
