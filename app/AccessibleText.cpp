// SPDX-License-Identifier: MIT
#include "AccessibleText.h"

namespace fomiru {

AccessibleText AccessibleTextOf(ElementId id)
{
    // Written the way the pupil's teacher would say them; digits and the
    // hints' counts in half-width forms, which speech engines read as
    // numbers.
    switch (id.element) {
    case Element::Text1:
        return {QStringLiteral("かけられる数"), QStringLiteral("4けたまで")};
    case Element::Text2:
        return {QStringLiteral("かける数"), QStringLiteral("3けたまで")};
    case Element::Label2:
    case Element::Label20:
        return {QStringLiteral("かける"), {}};
    case Element::Command1:
        return {QStringLiteral("計算する（=）"), QStringLiteral("答えを出して、かけ算を書きます")};
    case Element::Label3:
        // The product itself is the description, kept up to date by the
        // window, so the name stays the same while the number changes.
        return {QStringLiteral("答え"), {}};
    case Element::Command2:
        return {QStringLiteral("終了"), QStringLiteral("ふぉみるを終わります")};
    case Element::Frame1:
        return {QStringLiteral("タイミング"), QStringLiteral("かけ算の進め方")};
    case Element::Option1:
        return id.index == 0
                   ? AccessibleText{QStringLiteral("順に"), QStringLiteral("「次へ」をおすたびに1だんずつ書きます")}
                   : AccessibleText{QStringLiteral("一度に"), QStringLiteral("さいごまで一度に書きます")};
    case Element::Command4:
        return {QStringLiteral("次へ"), QStringLiteral("次のだんを書きます")};
    case Element::Command5:
        return {QStringLiteral("小数点"), QStringLiteral("小数点の動きを見せます")};
    case Element::Command3:
        return {QStringLiteral("クリア"), QStringLiteral("全部消して、はじめからにします")};
    case Element::Shape4:
    case Element::Shape5:
    case Element::Shape10:
        return {QStringLiteral("小数点"), {}};
    case Element::Line1:
    case Element::Line3:
        return {QStringLiteral("横線"), {}};
    case Element::Line2:
        return {QStringLiteral("0を消す線"), {}};
    case Element::Label17:
    case Element::Label18:
        return {QStringLiteral("小数点を右へ1けた"), {}};
    case Element::Label19:
        return {QStringLiteral("小数点を左へ1けた"), {}};
    case Element::Label6:
    case Element::Label8:
    case Element::Label12:
    case Element::Label10:
        return {{}, QStringLiteral("くり上がり")};
    default:
        return {};
    }
}

} // namespace fomiru
