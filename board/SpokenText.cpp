// SPDX-License-Identifier: MIT
#include "SpokenText.h"

#include <algorithm>
#include <array>

namespace fomiru {

namespace {

// A row for every member of an array element, unless it names one.
constexpr int kEveryMember = -1;

struct SpokenRow {
    Element element;
    int member;
    SpokenText text;
};

// Written the way the pupil's teacher would say them; digits and the hints'
// counts in half-width forms, which speech engines read as numbers. The
// product's name stays the same while its number changes: the number itself
// is told beside it, by each view.
// clang-format off
constexpr std::array kSpokenTexts = {
    SpokenRow{Element::Text1, kEveryMember, {"かけられる数", "4けたまで"}},
    SpokenRow{Element::Text2, kEveryMember, {"かける数", "3けたまで"}},
    SpokenRow{Element::Label2, kEveryMember, {"かける", ""}},
    SpokenRow{Element::Label20, kEveryMember, {"かける", ""}},
    SpokenRow{Element::Command1, kEveryMember, {"計算する（=）", "答えを出して、かけ算を書きます"}},
    SpokenRow{Element::Label3, kEveryMember, {"答え", ""}},
    SpokenRow{Element::Command2, kEveryMember, {"終了", "ふぉみるを終わります"}},
    SpokenRow{Element::Frame1, kEveryMember, {"タイミング", "かけ算の進め方"}},
    SpokenRow{Element::Option1, 0, {"順に", "「次へ」をおすたびに1だんずつ書きます"}},
    SpokenRow{Element::Option1, 1, {"一度に", "さいごまで一度に書きます"}},
    SpokenRow{Element::Command4, kEveryMember, {"次へ", "次のだんを書きます"}},
    SpokenRow{Element::Command5, kEveryMember, {"小数点", "小数点の動きを見せます"}},
    SpokenRow{Element::Command3, kEveryMember, {"クリア", "全部消して、はじめからにします"}},
    SpokenRow{Element::Shape4, kEveryMember, {"小数点", ""}},
    SpokenRow{Element::Shape5, kEveryMember, {"小数点", ""}},
    SpokenRow{Element::Shape10, kEveryMember, {"小数点", ""}},
    SpokenRow{Element::Line1, kEveryMember, {"横線", ""}},
    SpokenRow{Element::Line3, kEveryMember, {"横線", ""}},
    SpokenRow{Element::Line2, kEveryMember, {"0を消す線", ""}},
    SpokenRow{Element::Label17, kEveryMember, {"小数点を右へ1けた", ""}},
    SpokenRow{Element::Label18, kEveryMember, {"小数点を右へ1けた", ""}},
    SpokenRow{Element::Label19, kEveryMember, {"小数点を左へ1けた", ""}},
    SpokenRow{Element::Label6, kEveryMember, {"", "くり上がり"}},
    SpokenRow{Element::Label8, kEveryMember, {"", "くり上がり"}},
    SpokenRow{Element::Label12, kEveryMember, {"", "くり上がり"}},
    SpokenRow{Element::Label10, kEveryMember, {"", "くり上がり"}},
};

struct MessageRow {
    SpokenMessage message;
    std::string_view text;
};

// Said as the teacher would say it to the pupil at the board, in the words
// of the controls' descriptions.
constexpr std::array kSpokenMessages = {
    MessageRow{SpokenMessage::EntryRefused, "この数では計算できません。数を入れなおしてください"},
};

// The elements whose own text is all a screen reader needs (titles, the
// digits of the cells), the hints, which it hears as the fields'
// descriptions instead (ReadingOrder.h), and the window, whose caption is
// its name.
constexpr std::array kOwnTextOnly = {
    Element::Form1,  Element::Label1, Element::Label15, Element::Label14, Element::Label16, Element::Label4,
    Element::Label5, Element::Label7, Element::Label9,  Element::Label13, Element::Label11,
};
// clang-format on

constexpr bool Speaks(const SpokenRow& row, ElementId id)
{
    return row.element == id.element && (row.member == kEveryMember || row.member == id.index);
}

// Every member of every element has its spoken row, or the element is said
// to need none: one added without either would be heard by its text alone,
// or not at all.
template <Element E> struct HasItsSpokenText {
    static constexpr bool Covered()
    {
        const bool ownTextOnly = std::find(kOwnTextOnly.begin(), kOwnTextOnly.end(), E) != kOwnTextOnly.end();
        for (int i = 0; i < ElementCount(E); ++i) {
            const auto rows = std::count_if(kSpokenTexts.begin(), kSpokenTexts.end(), [i](const SpokenRow& row) {
                return Speaks(row, {E, i});
            });
            if (rows + (ownTextOnly ? 1 : 0) != 1) {
                return false;
            }
        }
        return true;
    }
    static_assert(Covered(), "every member of this element needs one row in kSpokenTexts (SpokenText.cpp), or the "
                             "element its place in kOwnTextOnly, and no more than one");
    static constexpr bool kOk = true;
};
static_assert(ForEveryElement<HasItsSpokenText>());

} // namespace

SpokenText SpokenTextOf(ElementId id)
{
    for (const SpokenRow& row : kSpokenTexts) {
        if (Speaks(row, id)) {
            return row.text;
        }
    }
    return {};
}

std::string_view SpokenMessageText(SpokenMessage message)
{
    for (const MessageRow& row : kSpokenMessages) {
        if (row.message == message) {
            return row.text;
        }
    }
    return {};
}

} // namespace fomiru
