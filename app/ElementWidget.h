// SPDX-License-Identifier: MIT
#pragma once

#include "board/ElementDesign.h"

#include <QColor>

class QStyle;
class QWidget;

namespace fomiru {

QColor ToColor(Rgb rgb);

// The widget that shows member `id` of an element, made from its kind and
// design (colours, alignment, the field's length limit) inside `parent`,
// named after it and given its spoken name and description; buttons, the
// frame and the radio buttons are drawn by `style`, which must outlive it.
// Nothing for the window, which is the Form1 itself.
QWidget* CreateElementWidget(ElementId id, QWidget* parent, QStyle* style);

} // namespace fomiru
