// SPDX-License-Identifier: MIT
#pragma once

#include "Marker.h"
#include "Row.h"
#include "WorksheetObserver.h"

#include <array>
#include <string>
#include <vector>

namespace fomiru {

// The written multiplication: ten rows of text cells, the markers, the
// product text and the state a run leaves for later handlers. The cell texts
// are the only store of digits: every step reads its operands back from them.
class Worksheet {
public:
    Worksheet();

    void SetObserver(WorksheetObserver* observer) { observer_ = observer; }

    const std::string& Cell(Row row, int index) const;
    void SetCell(Row row, int index, const std::string& text);
    // The cell read as a number; an empty cell reads 0.
    double CellValue(Row row, int index) const;
    void SetCellNumber(Row row, int index, double value);

    bool MarkerVisible(Marker marker) const;
    // `row` and `places` tell a view where the marker stands (see
    // WorksheetObserver::MarkerShown). Showing a shown marker places it again.
    void ShowMarker(Marker marker, Row row, int places = 0);
    void HideMarker(Marker marker);

    const std::string& ProductText() const { return productText_; }
    void SetProductText(const std::string& text);

    int DecimalsA() const { return decimalsA_; }
    int DecimalsB() const { return decimalsB_; }
    void SetDecimalsA(int places) { decimalsA_ = places; }
    void SetDecimalsB(int places) { decimalsB_ = places; }
    int ResultDecimals() const { return decimalsA_ + decimalsB_; }

    int SingleRowResult() const { return singleRowResult_; }
    void SetSingleRowResult(int value) { singleRowResult_ = value; }
    // The row whose cells the product's markers (its dot, its slashes, its
    // arrows) stand on: partial row 1 for a single-row product with decimal
    // places, else the sum row. Views ask this instead of reading it off the
    // cells; a product without decimal places has no such marker.
    Row ResultRow() const { return singleRowResult_ == 1 ? Row::PartialRow1 : Row::SumRow; }

    // The cleared state: every cell empty, every marker hidden, no product
    // text, SingleRowResult 0. The decimal counts keep their values.
    void Clear();
    // Counts the clearings, so that a paused sequence can tell that the
    // worksheet it was writing has been emptied under it.
    unsigned long ClearCount() const { return clearCount_; }

private:
    std::string& CellRef(Row row, int index);
    static std::size_t MarkerSlot(Marker marker);

    std::array<std::vector<std::string>, kAllRows.size()> cells_;
    std::vector<bool> markerVisible_;
    std::string productText_;
    int decimalsA_ = 0;
    int decimalsB_ = 0;
    int singleRowResult_ = 0;
    unsigned long clearCount_ = 0;
    WorksheetObserver* observer_ = nullptr;
};

} // namespace fomiru
