// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace fomiru {

// The current state of one element. Positions and sizes are twips from the
// top-left corner of the client area (radio buttons: of their frame); a line
// uses x1, y1, x2, y2 and its width in pixels instead of the box.
struct ElementState {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int lineWidth = 0;
    double fontSize = 0; // points, as the design and the resize rule give it
    // The size the text is shown at: fontSize, or smaller for an element
    // that shrinks its text to fit its box.
    double shownFontSize = 0;
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const ElementState&, const ElementState&) = default;
};

} // namespace fomiru
