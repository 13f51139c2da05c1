// SPDX-License-Identifier: MIT
#include "BoardFont.h"

#include <QPaintDevice>
#include <QStringList>

namespace fomiru {

namespace {

// The program's face first, then Debian's proportional Gothic of similar
// metrics, then other Japanese Gothic faces. Asked for as a list: fontconfig
// would map the first name alone to a Latin face.
const QStringList& Families()
{
    static const QStringList families = {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),   QStringLiteral("IPAexGothic"),
        QStringLiteral("VL PGothic"),      QStringLiteral("TakaoPGothic"), QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("IPAGothic"),
    };
    return families;
}

constexpr double kBoardDpi = 96; // 15 twips a pixel, 20 twips a point

} // namespace

QFont BoardFont(double points, bool bold, const QPaintDevice& device)
{
    QFont font;
    font.setFamilies(Families());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points * kBoardDpi / device.logicalDpiY());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace fomiru
