// SPDX-License-Identifier: MIT
#include "Announcer.h"

#include "Board.h"
#include "ReadingOrder.h"
#include "Roles.h"
#include "SpokenText.h"
#include "WorksheetElements.h"

#include <algorithm>
#include <map>

namespace fomiru {

namespace {

// Works out what a screen reader should be told by comparing the board's worksheet lines with
// those last told. News and KeepAsTold both run Follow first, which swaps the remembered lines for
// the cleared worksheet's when the clearing count has moved. News then joins whatever is left over
// and remembers the present lines, while KeepAsTold remembers them silently.
std::vector<std::string> LineTexts(const Board& board)
{
    std::vector<std::string> texts;
    for (const auto& line : WorksheetLines(board)) {
        texts.push_back(LineText(board, line));
    }
    return texts;
}

// What a run writes: its cells and its markers.
bool WrittenByARun(Element element)
{
    return std::find(kCellElements.begin(), kCellElements.end(), element) != kCellElements.end() ||
           std::find(kMarkerElements.begin(), kMarkerElements.end(), element) != kMarkerElements.end();
}

// The lines as the cleared worksheet reads them: each line without what a
// run wrote into it.
std::vector<std::string> ClearedLineTexts(const Board& board)
{
    std::vector<std::string> texts;
    for (auto line : WorksheetLines(board)) {
        line.erase(std::remove_if(line.begin(), line.end(), [](ElementId id) { return WrittenByARun(id.element); }),
                   line.end());
        // A line made up wholly of run-written elements is empty by now and leaves no text behind.
        if (!line.empty()) {
            texts.push_back(LineText(board, line));
        }
    }
    return texts;
}

} // namespace

void Announcer::Follow(const Board& board, unsigned long clears)
{
    // An empty clears_ differs from every count, so the first call starts here even at zero
    // clearings.
    if (clears_ != clears) {
        told_ = ClearedLineTexts(board);
        product_.clear();
        clears_ = clears;
    }
}

std::string Announcer::News(const Board& board, unsigned long clears)
{
    Follow(board, clears);
    std::vector<std::string> news;
    const std::string& product = board.Text(role::kProduct);
    if (!product.empty() && product != product_) {
        news.push_back(std::string(SpokenTextOf(role::kProduct).name) + " " + product);
    }
    std::vector<std::string> lines = LineTexts(board);
    std::map<std::string, int> before;
    for (const std::string& line : told_) {
        ++before[line];
    }
    // A line told once and now present twice counts 1, 0, -1: the second copy is news.
    for (const std::string& line : lines) {
        // A line read as many times as before is not new; one more is.
        if (--before[line] < 0) {
            news.push_back(line);
        }
    }
    told_ = std::move(lines);
    // Stored even when empty, so a product that vanishes and returns is told again.
    product_ = product;

    std::string text;
    for (const std::string& part : news) {
        text.append(text.empty() ? "" : kSeparator).append(part);
    }
    return text;
}

void Announcer::KeepAsTold(const Board& board, unsigned long clears)
{
    Follow(board, clears);
    told_ = LineTexts(board);
    product_ = board.Text(role::kProduct);
}

} // namespace fomiru
