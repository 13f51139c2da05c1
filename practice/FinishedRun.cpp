// SPDX-License-Identifier: MIT
#include "FinishedRun.h"

#include "worksheet/Stages.h"
#include "worksheet/WorksheetObserver.h"

#include <stdexcept>

namespace fomiru {

namespace {

// Keeps the last write of every cell and marker as the run makes it.
class WriteRecorder : public WorksheetObserver {
public:
    explicit WriteRecorder(RunWrites& writes) : writes_(writes) {}

    // Until the first call the stage stands at 0, so whatever the entry writes is recorded as
    // stage 0.
    void SetStage(int stage) { stage_ = stage; }

    void CellChanged(Row row, int index, const std::string&) override
    {
        // A later write replaces an earlier one, and an emptying counts as a write too, because
        // the text is not looked at.
        writes_.cells[RowIndex(row)][static_cast<std::size_t>(index)] = Next(row, 0);
    }
    void MarkerShown(Marker marker, Row row, int places) override { Slot(marker) = Next(row, places); }
    // Back to the unwritten state, so Written() is false for a marker that was shown and then
    // hidden.
    void MarkerHidden(Marker marker) override { Slot(marker) = RunWrite(); }
    void ProductTextChanged(const std::string&) override {}

private:
    // Cells and markers draw from one counter, so a zero's order can be compared with the point's
    // even within one stage.
    RunWrite Next(Row row, int places) { return {stage_, order_++, row, places}; }
    RunWrite& Slot(Marker marker)
    {
        return writes_.markers[static_cast<std::size_t>(marker.kind)][static_cast<std::size_t>(marker.index)];
    }

    RunWrites& writes_;
    int stage_ = 0;
    int order_ = 0;
};

} // namespace

FinishedRun::FinishedRun(std::string_view text1, std::string_view text2)
{
    // Every slot must exist before the recorder is attached, since it writes by index without a
    // check.
    for (const Row row : kAllRows) {
        writes_.cells[RowIndex(row)].assign(static_cast<std::size_t>(CellCount(row)), RunWrite());
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        writes_.markers[static_cast<std::size_t>(kind)].assign(static_cast<std::size_t>(MarkerCount(kind)), RunWrite());
    }

    // CompleteRun's steps one by one, to number the stages.
    WriteRecorder recorder(writes_);
    sheet_.SetObserver(&recorder);
    const Entry entry = EnterOperands(sheet_, text1, text2);
    outcome_ = entry.outcome;
    operands_ = entry.operands;
    if (outcome_ == EntryOutcome::Refused) {
        sheet_.Clear();
    }
    // With any other outcome no stage runs, so no write carries a stage above 0.
    if (outcome_ == EntryOutcome::Accepted) {
        for (int stage = 1; stage <= StageCount(operands_); ++stage) {
            recorder.SetStage(stage);
            ShowStage(sheet_, operands_, stage);
        }
    }
    // The recorder ends here; a copy of the run must not tell it.
    sheet_.SetObserver(nullptr);
}

const RunWrite& FinishedRun::CellWrite(Row row, int index) const
{
    // Checked before the cast, where a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= CellCount(row)) {
        throw std::out_of_range("cell index outside its row");
    }
    return writes_.cells[RowIndex(row)][static_cast<std::size_t>(index)];
}

const RunWrite& FinishedRun::MarkerWrite(Marker marker) const
{
    if (marker.index < 0 || marker.index >= MarkerCount(marker.kind)) {
        throw std::out_of_range("marker index outside its kind");
    }
    return writes_.markers[static_cast<std::size_t>(marker.kind)][static_cast<std::size_t>(marker.index)];
}

} // namespace fomiru
