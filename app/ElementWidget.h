// SPDX-License-Identifier: MIT
#pragma once

#include "board/ElementDesign.h"

#include <QColor>

class QPushButton;
class QStyle;
class QWidget;

namespace fomiru {

QColor ToColor(Rgb rgb);

// A push button on its own face colour, drawn by `style`, which must
// outlive it: the board's buttons, and what a view adds in their look.
// Switched off, it keeps its face and greys its text.
QPushButton* CreateBoardButton(Rgb face, QWidget* parent, QStyle* style);

// The widget that shows member `id` of an element, made from its kind and
// design (colours, alignment, the field's length limit) inside `parent`,
// named after it and given its spoken name and description; buttons, the
// frame and the radio buttons are drawn by `style`, which must outlive it.
// Nothing for the window, which is the Form1 itself.
QWidget* CreateElementWidget(ElementId id, QWidget* parent, QStyle* style);

} // namespace fomiru
