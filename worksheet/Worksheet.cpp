// SPDX-License-Identifier: MIT
#include "Worksheet.h"

#include "TextNumber.h"

#include <algorithm>
#include <stdexcept>

namespace fomiru {

// Keeps the state of one written multiplication and passes its changes on to at most one observer.
// A change is stored before the observer is called, so an observer that reads the worksheet back
// sees the new state. Access by index goes through CellRef for cells and MarkerSlot for markers;
// both throw std::out_of_range before anything is altered. The constructor takes the size of every
// row from CellCount and the number of marker flags from MarkerCount, and no later method changes
// these sizes.
Worksheet::Worksheet()
{
    for (const Row row : kAllRows) {
        cells_[RowIndex(row)].assign(static_cast<std::size_t>(CellCount(row)), std::string());
    }
    int markers = 0;
    for (const MarkerKind kind : kAllMarkerKinds) {
        markers += MarkerCount(kind);
    }
    markerVisible_.assign(static_cast<std::size_t>(markers), false);
}

std::string& Worksheet::CellRef(Row row, int index)
{
    if (index < 0 || index >= CellCount(row)) {
        throw std::out_of_range("cell index outside its row");
    }
    return cells_[RowIndex(row)][static_cast<std::size_t>(index)];
}

const std::string& Worksheet::Cell(Row row, int index) const
{
    // CellRef only looks the cell up, so the cast writes nothing and one range check serves both
    // reading and writing.
    return const_cast<Worksheet*>(this)->CellRef(row, index);
}

void Worksheet::SetCell(Row row, int index, const std::string& text)
{
    std::string& cell = CellRef(row, index);
    if (cell == text) {
        return;
    }
    cell = text;
    if (observer_ != nullptr) {
        observer_->CellChanged(row, index, cell);
    }
}

double Worksheet::CellValue(Row row, int index) const { return TextValue(Cell(row, index)); }

void Worksheet::SetCellNumber(Row row, int index, double value) { SetCell(row, index, NumberText(value)); }

// All kinds share one flat vector: the counts of the kinds ahead in kAllMarkerKinds are added up,
// then the index. After two kinds of one marker each, index 3 of the third kind is slot 2 + 3 = 5.
std::size_t Worksheet::MarkerSlot(Marker marker)
{
    if (marker.index < 0 || marker.index >= MarkerCount(marker.kind)) {
        throw std::out_of_range("marker index outside its kind");
    }
    std::size_t slot = 0;
    for (const MarkerKind kind : kAllMarkerKinds) {
        if (kind == marker.kind) {
            break;
        }
        slot += static_cast<std::size_t>(MarkerCount(kind));
    }
    return slot + static_cast<std::size_t>(marker.index);
}

bool Worksheet::MarkerVisible(Marker marker) const { return markerVisible_[MarkerSlot(marker)]; }

void Worksheet::ShowMarker(Marker marker, Row row, int places)
{
    markerVisible_[MarkerSlot(marker)] = true;
    if (observer_ != nullptr) {
        observer_->MarkerShown(marker, row, places);
    }
}

void Worksheet::HideMarker(Marker marker)
{
    const std::size_t slot = MarkerSlot(marker);
    if (!markerVisible_[slot]) {
        return;
    }
    markerVisible_[slot] = false;
    if (observer_ != nullptr) {
        observer_->MarkerHidden(marker);
    }
}

void Worksheet::SetProductText(const std::string& text)
{
    if (productText_ == text) {
        return;
    }
    productText_ = text;
    if (observer_ != nullptr) {
        observer_->ProductTextChanged(productText_);
    }
}

void Worksheet::Clear()
{
    // A full reset tells the observer of every cell and marker, changed or
    // not, so that a view that starts from its own placeholders ends up
    // showing exactly the cleared worksheet.
    ++clearCount_;
    singleRowResult_ = 0;
    productText_.clear();
    std::fill(markerVisible_.begin(), markerVisible_.end(), false);
    for (auto& row : cells_) {
        std::fill(row.begin(), row.end(), std::string());
    }
    // Everything is emptied before the first call goes out, so an observer that looks at another
    // cell meanwhile finds nothing of the old run.
    if (observer_ == nullptr) {
        return;
    }
    observer_->ProductTextChanged(productText_);
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            observer_->MarkerHidden({kind, i});
        }
    }
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            observer_->CellChanged(row, i, Cell(row, i));
        }
    }
}

} // namespace fomiru
