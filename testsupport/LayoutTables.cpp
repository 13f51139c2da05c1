// SPDX-License-Identifier: MIT
#include "testsupport/LayoutTables.h"

#include "board/ElementDesign.h"
#include "board/ResizeDesign.h"

#include <cmath>

namespace fomiru::layout {

namespace {

// The rule as the tests state it: wider than at design, the window scales
// every scaled element by its width and height over the scale divisors, and
// fonts (and the dots, which stay round) by the smaller of the two; at the
// design width or narrower nothing scales.
struct Scale {
    double x = 1;
    double y = 1;
    double font = 1;
};

Scale ScaleAt(double W, double H)
{
    if (W <= window::kDesignWidth) {
        return {};
    }
    const double x = W / window::kScaleWidth;
    const double y = H / window::kScaleHeight;
    return {x, y, std::min(x, y)};
}

const ResizeDesign* ResizeRowOf(Element element)
{
    for (const ResizeDesign& row : kResizeDesigns) {
        if (row.element == element) {
            return &row;
        }
    }
    return nullptr;
}

const EdgeAnchor* AnchorOf(Element element)
{
    for (const EdgeAnchor& anchor : kEdgeAnchors) {
        if (anchor.element == element) {
            return &anchor;
        }
    }
    return nullptr;
}

// An element without a resize row or an edge anchor keeps its design box;
// an anchored one keeps its size and font and moves with the right (and
// bottom) edge; a resize row gives its own values, scaled as its rule says.
Expected BoxAt(ElementId id, double W, double H, Scale s)
{
    const ElementDesign& design = DesignOf(id);
    Expected box{id, design.left + design.step * id.index, design.top, design.width, design.height, design.fontSize};
    if (const EdgeAnchor* anchor = AnchorOf(id.element)) {
        const bool keepsLeft = anchor->leftUntilWider != 0 && W <= window::kDesignWidth;
        box.left = keepsLeft ? anchor->leftUntilWider : W - anchor->fromRight;
        if (anchor->fromBottom != 0) {
            box.top = H - anchor->fromBottom;
        }
    }
    if (const ResizeDesign* row = ResizeRowOf(id.element)) {
        switch (row->rule) {
        case ResizeRule::Scaled:
            box.left = s.x * (row->left + row->step * id.index);
            box.top = s.y * row->top;
            box.width = s.x * row->width;
            box.height = s.y * row->height;
            break;
        case ResizeRule::SizeOnly:
            box.width = s.x * row->width;
            box.height = s.y * row->height;
            break;
        case ResizeRule::FontScaled:
            box.width = s.font * row->width;
            box.height = s.font * row->height;
            break;
        case ResizeRule::Line:
            break;
        }
        if (row->fontSize != 0) {
            box.font = s.font * row->fontSize;
        }
    }
    return box;
}

} // namespace

std::vector<Expected> LayoutAt(double W, double H)
{
    const Scale scale = ScaleAt(W, H);
    std::vector<Expected> layout;
    for (const ElementId id : kAllMembers) {
        const ElementKind kind = DesignOf(id).kind;
        if (kind != ElementKind::Window && kind != ElementKind::Line) {
            layout.push_back(BoxAt(id, W, H, scale));
        }
    }
    return layout;
}

std::vector<ExpectedLine> LinesAt(double W, double H)
{
    const Scale s = ScaleAt(W, H);
    std::vector<ExpectedLine> lines;
    for (const ElementId id : kAllMembers) {
        const ElementDesign& design = DesignOf(id);
        if (design.kind != ElementKind::Line) {
            continue;
        }
        // A line without a resize row stays as designed.
        const ResizeDesign* row = ResizeRowOf(id.element);
        const ResizeDesign from = row != nullptr ? *row
                                                 : ResizeDesign{.element = id.element,
                                                                .step = design.step,
                                                                .x1 = design.x1,
                                                                .y1 = design.y1,
                                                                .x2 = design.x2,
                                                                .y2 = design.y2,
                                                                .lineWidth = design.lineWidth};
        const Scale by = row != nullptr ? s : Scale{};
        const double shift = from.step * id.index;
        // The pen goes to whole pixels, a half to the even side (the
        // default rounding mode's nearest).
        lines.push_back({id, by.x * (from.x1 + shift), by.y * from.y1, by.x * (from.x2 + shift), by.y * from.y2,
                         static_cast<int>(std::nearbyint(by.font * from.lineWidth))});
    }
    return lines;
}

} // namespace fomiru::layout
