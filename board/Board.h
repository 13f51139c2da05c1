// SPDX-License-Identifier: MIT
#pragma once

#include "Announcer.h"
#include "BoardObserver.h"
#include "Element.h"
#include "ElementMap.h"
#include "ElementState.h"
#include "SpokenText.h"
#include "TextMeasure.h"

#include "worksheet/Row.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetObserver.h"

#include <optional>
#include <string>
#include <vector>

namespace fomiru {

// Outer window size in twips that the resize rule asks the window to take.
struct SizeRequest {
    double width;
    double height;
};

// The window's elements with their current geometry, fonts, texts and
// states, in twips as real numbers; the scale factors; the placement of
// markers over cells and the proportional resize. It mirrors the worksheet
// it observes: cells onto their labels, markers onto dots, lines and arrows,
// the product text onto Label3.
class Board : public WorksheetObserver {
public:
    explicit Board(const Worksheet& worksheet);

    void SetObserver(BoardObserver* observer) { observer_ = observer; }
    // Sizes the labels that take the size of their text, and shrinks the
    // texts that must fit their box, now and whenever their text, box or
    // font changes. Without one they keep their table size and font.
    void SetTextMeasure(const TextMeasure* measure);

    const ElementState& State(ElementId id) const;

    const std::string& Text(ElementId id) const;
    void SetText(ElementId id, const std::string& text);
    bool Visible(ElementId id) const;
    void SetVisible(ElementId id, bool visible);
    bool Enabled(ElementId id) const;
    void SetEnabled(ElementId id, bool enabled);
    bool Checked(ElementId id) const; // radio buttons
    void SetChecked(ElementId id, bool checked);
    void SetTop(ElementId id, double top);

    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    float FontScale() const { return fontScale_; }
    void ResetScale();

    // The label that shows cell `index` of `row`.
    static ElementId CellElement(Row row, int index);

    // Puts `dot` in the gap after `places` digit places of `row`, counted
    // leftward from cell 0, in the lower part of the row.
    void PlaceDot(ElementId dot, Row row, int places);
    // Moves slash Line2(index), keeping its extent, so that its upper end
    // sits on the upper left corner of cell `index` of `row`.
    void PlaceZeroSlash(int index, Row row);

    // The resize rule for the window's outer size in twips. Returns the size
    // the window must be set to when it is below the minimum (the rule then
    // runs again on the resulting size change).
    std::optional<SizeRequest> Resize(double outerWidth, double outerHeight, bool minimised);

    // What the observer tells a screen reader (BoardObserver::Told), at the
    // moments the lesson says a pupil takes in what appeared: what is new on
    // the board since the pupil was last told (Announcer), when anything is.
    void TellNews();
    // The board as it shows now is taken as told, without telling it.
    void KeepAsTold();
    // One of the messages no element shows (SpokenText.h).
    void Tell(SpokenMessage message);
    // The worksheet has been cleared: nothing told of it stands.
    void WithdrawTold();

    // WorksheetObserver
    void CellChanged(Row row, int index, const std::string& text) override;
    void MarkerShown(Marker marker, Row row, int places) override;
    void MarkerHidden(Marker marker) override;
    void ProductTextChanged(const std::string& text) override;

private:
    ElementState& Mutable(ElementId id);
    void Changed(ElementId id);
    void AutoSize(ElementId id);
    void FitText(ElementId id);
    void ApplyEdgeAnchors(double outerWidth, double outerHeight);
    void ApplyResizeDesigns();
    void ReplaceShownDots();
    void ReplaceShownSlashes();

    const Worksheet& worksheet_;
    ElementMap<ElementState> states_;
    // The resize rule tells its changes when it is done, so the window never
    // mirrors a half-laid-out board.
    bool layingOut_ = false;
    const TextMeasure* measure_ = nullptr;
    float scaleX_ = 1.0F;
    float scaleY_ = 1.0F;
    float fontScale_ = 1.0F;
    BoardObserver* observer_ = nullptr;
    Announcer announcer_;
};

} // namespace fomiru
