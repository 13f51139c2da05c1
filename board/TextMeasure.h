// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include <string>

namespace fomiru {

struct TextExtent {
    double width = 0;  // twips
    double height = 0; // twips
};

// Measures a text in an element's face and weight at a given size, for the
// label that sizes itself to its text and the texts that shrink to fit their
// box. Only a view knows its fonts and how its controls are drawn.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Whole pixels in twips, rounded up, so that a view never clips the
    // last glyph.
    virtual TextExtent Measure(ElementId id, const std::string& text, double fontSize) const = 0;
    // The twips of an element's width that its control keeps for itself (an
    // entry field's frame, margins and caret), which a text cannot use.
    virtual double TextInset(ElementId /*id*/) const { return 0; }
};

} // namespace fomiru
