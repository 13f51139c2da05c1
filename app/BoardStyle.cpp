// SPDX-License-Identifier: MIT
#include "BoardStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace fomiru {

namespace {

const QColor kBorder(64, 64, 64);
const QColor kFrameLine(128, 96, 64);
// Dark blue stands out on every face colour of the board, yellow and cyan
// included.
const QColor kFocus(0, 0, 160);

// A frame `width` pixels wide just inside `rect`, as four filled bands: exact
// to the pixel, whatever a pen would do at the edges.
void DrawFrame(QPainter* painter, const QRect& rect, const QColor& colour, int width)
{
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter->fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
}

} // namespace

BoardStyle::BoardStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void BoardStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: {
        const bool pressed = (option->state & (State_Sunken | State_On)) != 0;
        const QColor face = option->palette.color(QPalette::Button);
        painter->fillRect(option->rect, pressed ? face.darker(125) : face);
        DrawFrame(painter, option->rect, kBorder, 1);
        if ((option->state & State_HasFocus) != 0) {
            DrawFrame(painter, option->rect.adjusted(2, 2, -2, -2), kFocus, kFocusWidth);
        }
        return;
    }
    case PE_FrameFocusRect:
        // A push button draws its own mark with its face; the radio buttons
        // get the same thick mark round their text.
        if (qobject_cast<const QPushButton*>(widget) != nullptr) {
            return;
        }
        DrawFrame(painter, option->rect.adjusted(-1, -1, 1, 1), kFocus, 2);
        return;
    case PE_FrameDefaultButton:
        return;
    case PE_FrameGroupBox:
        DrawFrame(painter, option->rect, kFrameLine, 1);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

} // namespace fomiru
