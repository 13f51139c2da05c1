// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace fomiru {

// The look of the window's buttons, radio buttons and frame: Fusion, but a
// push button's face is its own colour, solid, as the board gives it (Fusion
// paints a pale gradient over it), with a plain border, a darker face while
// pressed and a focus mark thick enough to be seen from the back of a
// classroom; the frame is drawn as a border only, so its inside is its
// colour too.
class BoardStyle : public QProxyStyle {
    Q_OBJECT
public:
    BoardStyle();

    // The focus mark's width in pixels, at a device pixel ratio of 1.
    static constexpr int kFocusWidth = 3;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

} // namespace fomiru
