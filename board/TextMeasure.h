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
// label that sizes itself to its text. Only the window knows its fonts.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual TextExtent Measure(ElementId id, const std::string& text, double fontSize) const = 0;
};

} // namespace fomiru
