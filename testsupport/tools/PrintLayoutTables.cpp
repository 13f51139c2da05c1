// SPDX-License-Identifier: MIT
// Prints the layout tables as JSON for the browser tests: every box and
// every line at the outer size given in twips (width, height), as the board's
// tables give them by the tests' statement of the resize rule, which boxes
// are sized by their text, and the window's least outer size as the tests
// have it by hand.

#include "board/Element.h"
#include "board/ElementDesign.h"
#include "testsupport/LayoutTables.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void Print(double width, double height)
{
    std::printf(R"({"boxes": [)"
                "\n");
    const auto layout = fomiru::layout::LayoutAt(width, height);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const auto& box = layout[i];
        // Which boxes take the size of their text, and which fonts shrink to
        // fit it: there the page is not held to the table's value.
        const fomiru::ElementDesign& design = fomiru::DesignOf(box.id);
        std::printf(R"(  {"name": "%s", "left": %.3f, "top": %.3f, "width": %.3f, "height": %.3f, "font": %.4f, )"
                    R"("sizedToText": %s, "shrinksToFit": %s}%s)"
                    "\n",
                    fomiru::ElementName(box.id).c_str(), box.left, box.top, box.width, box.height, box.font,
                    design.autoSize ? "true" : "false", design.shrinkToFit ? "true" : "false",
                    i + 1 < layout.size() ? "," : "");
    }
    std::printf(R"(], "lines": [)"
                "\n");
    const auto lines = fomiru::layout::LinesAt(width, height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        std::printf(R"(  {"name": "%s", "x1": %.3f, "y1": %.3f, "x2": %.3f, "y2": %.3f, "width": %d}%s)"
                    "\n",
                    fomiru::ElementName(line.id).c_str(), line.x1, line.y1, line.x2, line.y2, line.width,
                    i + 1 < lines.size() ? "," : "");
    }
    std::printf(R"(], "minimum": {"width": %.3f, "height": %.3f}})"
                "\n",
                fomiru::layout::kMinimumWidth, fomiru::layout::kMinimumHeight);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layout_tables OUTER_WIDTH OUTER_HEIGHT (twips)\n");
        return 2;
    }
    try {
        Print(std::strtod(argv[1], nullptr), std::strtod(argv[2], nullptr));
    } catch (const std::exception& e) {
        // A member without a design row: the tables themselves are wrong.
        std::fprintf(stderr, "layout_tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
