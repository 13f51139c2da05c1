// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"
#include "board/ElementDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace fomiru {

// What the practice adds to the board, beside its elements: the texts of
// the verdict and the first tries, and the pad of ten digits and a
// take-back key, which answers every ask a pupil answers with a key where
// there is no keyboard (a tablet, a touch screen).
enum class PracticeExtraKind {
    Texts,
    DigitKey,
    TakeBackKey,
};

// An extra's design, as a row of the board's element table: its box in
// twips in the design's client area (12555 × 7425), its text, font and
// colours. Every view draws the extras from this table.
struct PracticeExtraDesign {
    PracticeExtraKind kind;
    int digit = -1; // a digit key's digit
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string_view text{};
    double fontSize = 0; // points
    bool bold = false;
    Rgb foreColour{0, 0, 0};
    Rgb backColour{255, 255, 255};
    Alignment alignment = Alignment::Centre;
};

namespace practice_design {

// Hand-laid tables: their columns are part of how they read.
// clang-format off

// The extras stand under the product, from its left to the right of "終了":
// the timing frame and "次へ" are hidden in the practice, so at the design
// size nothing else is drawn there. The texts first, then the pad: the
// digits in counting order, 0 to 4 above 5 to 9, as a child counts them
// off, and the take-back key apart at their right, as tall as both rows,
// where no digit is taken for it. The keys are about as tall as the
// board's buttons (615), big enough for a child's finger.
inline constexpr double kGap = 120;        // under the product, and above "クリア"
inline constexpr double kTextsTop = 1170;  // the product's bottom (1050) and the gap
inline constexpr double kTextsHeight = 2400;
inline constexpr double kPadTop = 3720;    // 150 under the texts
inline constexpr double kKeyWidth = 570;
inline constexpr double kKeyHeight = 600;
inline constexpr double kKeyPitch = 645;   // 75 between two keys of a row
inline constexpr double kRowPitch = 720;   // 120 between the rows
inline constexpr double kTakeBackLeft = 11430;
inline constexpr double kTakeBackWidth = 945;
// As "=".
inline constexpr double kDigitFont = 20.25;
// As "クリア", "小数点" and "次へ".
inline constexpr double kTakeBackFont = 12;
inline constexpr Rgb kDigitFace{255, 255, 255};
inline constexpr Rgb kTakeBackFace = design::kPeach;

constexpr PracticeExtraDesign DigitKey(int digit)
{
    return {.kind = PracticeExtraKind::DigitKey, .digit = digit,
            .left = DesignOf(role::kProduct).left + kKeyPitch * (digit % 5),
            .top = kPadTop + kRowPitch * (digit / 5), .width = kKeyWidth, .height = kKeyHeight,
            .text = std::string_view("0123456789").substr(static_cast<std::size_t>(digit), 1),
            .fontSize = kDigitFont, .backColour = kDigitFace};
}

} // namespace practice_design

// In this order: the texts, the digit keys 0 to 9, the take-back key.
inline constexpr auto kPracticeExtras = std::to_array<PracticeExtraDesign>({
    // As the smaller buttons' texts, in the product's ink.
    {.kind = PracticeExtraKind::Texts, .left = DesignOf(role::kProduct).left,
     .top = practice_design::kTextsTop,
     .width = DesignOf(role::kEnd).left + DesignOf(role::kEnd).width -
              DesignOf(role::kProduct).left,
     .height = practice_design::kTextsHeight, .fontSize = 14.25,
     .foreColour = DesignOf(role::kProduct).foreColour, .backColour = design::kWindowYellow,
     .alignment = Alignment::Left},
    practice_design::DigitKey(0), practice_design::DigitKey(1), practice_design::DigitKey(2),
    practice_design::DigitKey(3), practice_design::DigitKey(4), practice_design::DigitKey(5),
    practice_design::DigitKey(6), practice_design::DigitKey(7), practice_design::DigitKey(8),
    practice_design::DigitKey(9),
    {.kind = PracticeExtraKind::TakeBackKey, .left = practice_design::kTakeBackLeft,
     .top = practice_design::kPadTop, .width = practice_design::kTakeBackWidth,
     .height = practice_design::kRowPitch + practice_design::kKeyHeight, .text = "もどす",
     .fontSize = practice_design::kTakeBackFont, .backColour = practice_design::kTakeBackFace},
});

// clang-format on

inline constexpr std::size_t kTextsExtra = 0;
inline constexpr std::size_t kTakeBackExtra = 11;
constexpr std::size_t DigitKeyExtra(int digit) { return 1 + static_cast<std::size_t>(digit); }

static_assert(kPracticeExtras.size() == kTakeBackExtra + 1);
static_assert(kPracticeExtras[kTextsExtra].kind == PracticeExtraKind::Texts);
static_assert(kPracticeExtras[kTakeBackExtra].kind == PracticeExtraKind::TakeBackKey);
static_assert(
    [] {
        for (int digit = 0; digit < 10; ++digit) {
            const PracticeExtraDesign& key = kPracticeExtras[DigitKeyExtra(digit)];
            if (key.kind != PracticeExtraKind::DigitKey || key.digit != digit || key.text.size() != 1 ||
                key.text[0] != '0' + digit) {
                return false;
            }
        }
        return true;
    }(),
    "kPracticeExtras holds the digit keys 0 to 9 in order, each captioned with its digit");

// An extra's current box in twips and its font in points.
struct PracticeExtraBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontSize = 0;
};

// The box in whole pixels, each value rounded on its own, as the board's
// elements are (ToPixelRect).
PixelRect ToPixelRect(const PracticeExtraBox& box);

// Where the extras stand on the board as its resize rule has left it, the
// same in every view. Across, they span from the product's left to
// "終了"'s right as at design; down, they start under the product by the
// gap scaled as the board is (ScaleY), and are scaled as the board is. What
// the rule keeps at the window's edges at their design size is kept clear
// of: the extras start under "終了" too (a low window shrinks the product
// above its bottom), a window too low for them at the board's scale sets
// them lower until they end above "クリア", and where they come down to
// "小数点", which keeps its design top at the right edge, they keep to its
// left. Fonts are scaled by the board's FontScale, and never by more than
// their box; a key's by its width as well, so that its caption fits.
class PracticeLayout {
public:
    explicit PracticeLayout(const Board& board);

    const PracticeExtraBox& Box(std::size_t extra) const { return boxes_.at(extra); }
    const PracticeExtraBox& Texts() const { return Box(kTextsExtra); }
    const PracticeExtraBox& DigitKey(int digit) const { return Box(DigitKeyExtra(digit)); }
    const PracticeExtraBox& TakeBackKey() const { return Box(kTakeBackExtra); }

private:
    std::array<PracticeExtraBox, kPracticeExtras.size()> boxes_{};
};

} // namespace fomiru
