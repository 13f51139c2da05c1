// SPDX-License-Identifier: MIT
#include "PracticeSpokenText.h"

#include "worksheet/Row.h"

#include <algorithm>
#include <array>

namespace fomiru {

namespace {

struct PracticeRow {
    PracticeMessage message;
    std::string_view text;
};

// Said as the teacher at the pupil's side says it: where to write first,
// then what to work out; digits in half-width forms, which speech engines
// read as numbers, set apart by spaces from the words.
// clang-format off
constexpr std::array kPracticeMessages = {
    PracticeRow{PracticeMessage::DigitAsk,     "{row}、{place}。{work}"},
    PracticeRow{PracticeMessage::CarryAsk,     "{row}、{place}のくり上がり。{work}"},
    PracticeRow{PracticeMessage::LastCarryAsk, "{row}、{place}。{from}のくり上がりを書きます"},
    PracticeRow{PracticeMessage::PaddingAsk,   "{row}、{place}。小数点に合わせて 0 をおぎないます"},
    PracticeRow{PracticeMessage::PointAsk,     "答えの小数点の位置をえらんでください"},
    PracticeRow{PracticeMessage::StrikeAsk,    "消す 0 をえらんでください"},
    PracticeRow{PracticeMessage::PointChoice,  "いまは右から {n} けたのところです"},
    PracticeRow{PracticeMessage::PointChoiceRight, "いまはいちばん右です"},
    PracticeRow{PracticeMessage::StrikeChoice, "いまは右から {n} ばんめです"},
    PracticeRow{PracticeMessage::Right,        "正しいです"},
    PracticeRow{PracticeMessage::Wrong,        "ちがいます、もう一度"},
    PracticeRow{PracticeMessage::DigitHint,    "ヒント: {digit} です"},
    PracticeRow{PracticeMessage::PointHint,    "ヒント: 小数点は右から {n} けたのところです"},
    PracticeRow{PracticeMessage::StrikeHint,   "ヒント: 右から {n} ばんめの 0 です"},
    PracticeRow{PracticeMessage::FirstTries,   "1回で正しく書けたのは、{asks} こ中 {right} こです"},
    PracticeRow{PracticeMessage::PartialRow,   "{n}だんめ"},
    PracticeRow{PracticeMessage::SumRow,       "たし算"},
    PracticeRow{PracticeMessage::ProductRow,   "答え"},
    PracticeRow{PracticeMessage::Times,        " かける "},
    PracticeRow{PracticeMessage::Plus,         " たす "},
    PracticeRow{PracticeMessage::DigitKeyHelp, "たずねられたところに書きます"},
    PracticeRow{PracticeMessage::TakeBackKey,  "ひとつもどす"},
    PracticeRow{PracticeMessage::TakeBackKeyHelp, "さいごに書いた答えを消して、もう一度書きます"},
};

// As far as the sum row reaches.
constexpr std::array<std::string_view, 7> kPlaceNames = {
    "一の位", "十の位", "百の位", "千の位", "一万の位", "十万の位", "百万の位",
};
// clang-format on

static_assert(kPlaceNames.size() == static_cast<std::size_t>(CellCount(Row::SumRow)),
              "every column of the sum row needs its place name");

// Each message has its one row: one added to the enumeration without its
// text would be said as nothing.
static_assert(std::all_of(kPracticeMessageKinds.begin(), kPracticeMessageKinds.end(),
                          [](PracticeMessage message) {
                              return std::count_if(kPracticeMessages.begin(), kPracticeMessages.end(),
                                                   [message](const PracticeRow& row) {
                                                       return row.message == message && !row.text.empty();
                                                   }) == 1;
                          }),
              "every practice message needs one row in kPracticeMessages");

} // namespace

std::string_view PracticeMessageText(PracticeMessage message)
{
    for (const PracticeRow& row : kPracticeMessages) {
        if (row.message == message) {
            return row.text;
        }
    }
    return {};
}

std::string_view PlaceName(int column)
{
    if (column < 0 || column >= static_cast<int>(kPlaceNames.size())) {
        return {};
    }
    return kPlaceNames[static_cast<std::size_t>(column)];
}

} // namespace fomiru
