// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fomiru {

class Board;

// What a screen reader is told of the board at the moments a sighted pupil
// takes in what has appeared on it (a step gate, the end of a run, a row of
// the decimal-point lesson done): the product when it is new, then each
// line of the worksheet that was not there when the pupil was last told, in
// reading order, as one text. After a clearing the whole worksheet of the
// next run is new, but for what the cleared one keeps (the sign and the
// rule under the factors, which no run writes).
class Announcer {
public:
    // Between the parts of one message, as a sentence lists them.
    static constexpr std::string_view kSeparator = "、";

    // The news since the last time, `clears` being the worksheet's
    // clearings so far; empty when nothing is new. It is taken as told.
    std::string News(const Board& board, unsigned long clears);
    // The board as it shows now is taken as told, without telling it: what
    // was taken away is no news, and what comes back afterwards is.
    void KeepAsTold(const Board& board, unsigned long clears);

private:
    // Starts again from the cleared worksheet after a clearing.
    void Follow(const Board& board, unsigned long clears);

    // The lines as last told; of lines that read alike, the later ones are
    // those a new one adds to.
    std::vector<std::string> told_;
    std::string product_;
    // The clearings when last told; none before the first time.
    std::optional<unsigned long> clears_;
};

} // namespace fomiru
