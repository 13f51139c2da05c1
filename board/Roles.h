// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

namespace fomiru::role {

// What each control is for. The element names are fixed by the design (they
// are the widgets' object names too); the flow, the pacing and the tests say
// what they mean through these.
inline constexpr ElementId kMultiplicand{Element::Text1};
inline constexpr ElementId kMultiplier{Element::Text2};
inline constexpr ElementId kEquals{Element::Command1};       // "="
inline constexpr ElementId kEnd{Element::Command2};          // "終了"
inline constexpr ElementId kClear{Element::Command3};        // "クリア"
inline constexpr ElementId kNext{Element::Command4};         // "次へ"
inline constexpr ElementId kDecimalPoint{Element::Command5}; // "小数点"
inline constexpr ElementId kOrdered{Element::Option1, 0};    // "順に"
inline constexpr ElementId kAllAtOnce{Element::Option1, 1};  // "一度に"
inline constexpr ElementId kProduct{Element::Label3};

} // namespace fomiru::role
