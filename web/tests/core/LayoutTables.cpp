// SPDX-License-Identifier: MIT
// Prints the board's layout tables as JSON for the browser tests: every box
// at the outer size given in twips (width, height), and the lines at design.

#include "board/tests/LayoutTables.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: layout_tables OUTER_WIDTH OUTER_HEIGHT (twips)\n");
        return 2;
    }
    // strtod takes the number at the start of the text and gives 0 where there is none.
    const double width = std::strtod(argv[1], nullptr);
    const double height = std::strtod(argv[2], nullptr);
    std::printf(R"({"boxes": [)"
                "\n");
    const auto layout = fomiru::layout::LayoutAt(width, height);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const auto& box = layout[i];
        std::printf(R"(  {"name": "%s", "left": %.3f, "top": %.3f, "width": %.3f, "height": %.3f, "font": %.4f}%s)"
                    "\n",
                    fomiru::ElementName(box.id).c_str(), box.left, box.top, box.width, box.height, box.font,
                    i + 1 < layout.size() ? "," : "");
    }
    std::printf(R"(], "lines": [)"
                "\n");
    const auto& lines = fomiru::layout::kLines;
    // The boxes can tell their last item by index, but a line may stand for several printed items,
    // so here the comma goes before every item except the first.
    bool first = true;
    for (const auto& line : lines) {
        for (int i = 0; i < line.count; ++i) {
            // One table entry yields `count` parallel lines, and only x moves between them: with
            // x1 at 100 and a step of 50, item 2 starts at 200, while y1 and y2 stay as they are.
            std::printf(R"(%s  {"name": "%s", "x1": %.3f, "y1": %.3f, "x2": %.3f, "y2": %.3f, "width": %d})",
                        first ? "" : ",\n", fomiru::ElementName({line.element, i}).c_str(), line.x1 + line.step * i,
                        line.y1, line.x2 + line.step * i, line.y2, line.width);
            first = false;
        }
    }
    std::printf("\n]}\n");
    return 0;
}
