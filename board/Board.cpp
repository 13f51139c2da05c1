// SPDX-License-Identifier: MIT
#include "Board.h"

#include "ElementDesign.h"
#include "ResizeDesign.h"
#include "WorksheetElements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace fomiru {

namespace {

// Keeps one state per element, built from the design table, and changes it from three sides:
// setters, worksheet callbacks and the resize rule. Setters tell the observer at once, and only
// when a value really differs. A resize recomputes geometry from the design values with changes
// muted, puts shown markers back over their cells, then reports the differences in one batch.
// Texts pass through AutoSize and then FitText, since the second reads the width the first may
// set. The scale factors left by the last resize also place a product arrow shown later.
constexpr ElementId MarkerElement(Marker marker)
{
    return {kMarkerElements[static_cast<std::size_t>(marker.kind)], marker.index};
}

// Members of an array share one design and stand design.step apart: index 2 lies two steps along
// from index 0. Only the horizontal position shifts. The first Option1 starts checked, so that
// radio array begins with one selection.
ElementState DesignState(const ElementDesign& design, int index)
{
    ElementState state;
    const double shift = design.step * index;
    if (design.kind == ElementKind::Line) {
        state.x1 = design.x1 + shift;
        state.y1 = design.y1;
        state.x2 = design.x2 + shift;
        state.y2 = design.y2;
        state.lineWidth = design.lineWidth;
    } else {
        state.left = design.left + shift;
        state.top = design.top;
        state.width = design.width;
        state.height = design.height;
    }
    state.fontSize = design.fontSize;
    state.shownFontSize = design.fontSize;
    state.text = std::string(design.text);
    state.checked = design.element == Element::Option1 && index == 0;
    return state;
}

// Rounds to the nearest whole number, a half going to the even neighbour,
// whatever the floating-point rounding mode is.
int RoundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto result = static_cast<int>(floor);
    // 2.5 has the even floor 2 and stays 2, while 3.5 goes up to 4. Testing for != 0 also covers
    // negatives, where an odd remainder is -1: -2.5 has floor -3 and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

// Where the resize rule puts a shown dot: after `places` places of `row`.
struct DotPlacement {
    Element dot;
    Row row;
    int places;
};

} // namespace

// The worksheet is held by reference and must outlive the board. The constructor does not register
// the board as the worksheet's observer; whoever creates both does that.
Board::Board(const Worksheet& worksheet) : worksheet_(worksheet)
{
    ForEachMember([this](ElementId id) { states_[id] = DesignState(DesignOf(id), id.index); });
}

ElementState& Board::Mutable(ElementId id) { return states_[id]; }

const ElementState& Board::State(ElementId id) const { return states_[id]; }

void Board::Changed(ElementId id)
{
    // Muted during a resize pass, because Resize compares the states before and after and reports
    // the differences itself.
    if (!layingOut_ && observer_ != nullptr) {
        observer_->ElementChanged(id);
    }
}

void Board::SetTextMeasure(const TextMeasure* measure)
{
    // The pointer is kept, so the measure must live as long as it is set. Passing null leaves
    // auto-sized boxes at their last size, but FitText then puts shown fonts back to their full
    // size.
    measure_ = measure;
    ForEachMember([this](ElementId id) {
        AutoSize(id);
        FitText(id);
    });
}

void Board::AutoSize(ElementId id)
{
    if (measure_ == nullptr || !DesignOf(id).autoSize) {
        return;
    }
    ElementState& state = Mutable(id);
    // Measured at the full fontSize, not at shownFontSize, which FitText may have made smaller.
    const TextExtent extent = measure_->Measure(id, state.text, state.fontSize);
    if (state.width != extent.width || state.height != extent.height) {
        state.width = extent.width;
        state.height = extent.height;
        Changed(id);
    }
}

void Board::FitText(ElementId id)
{
    if (!DesignOf(id).shrinkToFit) {
        return;
    }
    ElementState& state = Mutable(id);
    // The stand-in faces have wider digits than the face the board was
    // drawn for: at their design size a four-digit entry or an eight-digit
    // product would be clipped. Such a text is set smaller until it fits.
    // Glyph advances do not scale exactly with the size, so the size is
    // narrowed until the text really fits, down to a floor for texts far
    // too long for any size.
    double points = state.fontSize;
    if (measure_ != nullptr) {
        const double room = state.width - measure_->TextInset(id);
        // The search starts from the full size each time, so a shorter text grows back. With
        // fontSize 20, room 1000 and a needed width of 1250, the first step gives 20 × 0.8 = 16.
        // If 16 still needs 1005, the 0.99 cap forces a real step to 15.84 instead of creeping by
        // the ratio. The floor here is 6, and eight attempts bound the loop.
        const double smallest = 0.3 * state.fontSize;
        for (int attempt = 0; attempt < 8 && room > 0 && !state.text.empty(); ++attempt) {
            const double needed = measure_->Measure(id, state.text, points).width;
            if (needed <= room || points <= smallest) {
                break;
            }
            points = std::max(smallest, points * std::min(0.99, room / needed));
        }
    }
    if (state.shownFontSize != points) {
        state.shownFontSize = points;
        Changed(id);
    }
}

const std::string& Board::Text(ElementId id) const { return State(id).text; }

void Board::SetText(ElementId id, const std::string& text)
{
    ElementState& state = Mutable(id);
    // Setting the same text again tells nobody and measures nothing.
    if (state.text == text) {
        return;
    }
    state.text = text;
    Changed(id);
    AutoSize(id);
    FitText(id);
}

bool Board::Visible(ElementId id) const { return State(id).visible; }

void Board::SetVisible(ElementId id, bool visible)
{
    ElementState& state = Mutable(id);
    if (state.visible != visible) {
        state.visible = visible;
        Changed(id);
    }
}

bool Board::Enabled(ElementId id) const { return State(id).enabled; }

void Board::SetEnabled(ElementId id, bool enabled)
{
    ElementState& state = Mutable(id);
    if (state.enabled != enabled) {
        state.enabled = enabled;
        Changed(id);
    }
}

bool Board::Checked(ElementId id) const { return State(id).checked; }

void Board::SetChecked(ElementId id, bool checked)
{
    ElementState& state = Mutable(id);
    if (state.checked == checked) {
        return;
    }
    state.checked = checked;
    // The members of a radio array exclude each other: all are updated
    // before anyone is told, so a view never sees two selected at once.
    std::vector<int> unchecked;
    // Unchecking leaves the other members alone, so an array can end up with none selected.
    if (checked) {
        const int count = ElementCount(id.element);
        for (int i = 0; i < count; ++i) {
            ElementState& other = Mutable({id.element, i});
            if (i != id.index && other.checked) {
                other.checked = false;
                unchecked.push_back(i);
            }
        }
    }
    Changed(id);
    for (const int i : unchecked) {
        Changed({id.element, i});
    }
}

void Board::SetTop(ElementId id, double top)
{
    ElementState& state = Mutable(id);
    if (state.top != top) {
        state.top = top;
        Changed(id);
    }
}

void Board::ResetScale()
{
    // Resets the factors alone; the elements keep their geometry until a resize pass applies the
    // factors.
    scaleX_ = 1.0F;
    scaleY_ = 1.0F;
    fontScale_ = 1.0F;
}

ElementId Board::CellElement(Row row, int index)
{
    // Rows differ in length, so the index is checked against its own row before it becomes an
    // element index.
    if (index < 0 || index >= CellCount(row)) {
        throw std::out_of_range("cell index outside its row");
    }
    return {kCellElements[RowIndex(row)], index};
}

void Board::PlaceDot(ElementId dot, Row row, int places)
{
    const ElementState& cell0 = State(CellElement(row, 0));
    const ElementState& cell1 = State(CellElement(row, 1));
    ElementState& state = Mutable(dot);
    // Seven tenths of the height, computed so that the design heights give
    // exact twips (975 · 0.7 would land a hair below 682.5).
    const double top = cell0.top + cell0.height * 7 / 10;
    // Cell 0 is the rightmost, and the pitch is taken from cells 0 and 1 as they now stand, so
    // scaling is already included. With cell 0 at 5000, 500 wide, and cell 1 at 4400, two places
    // give 5000 + 500 - 2 × 600 = 4300. Zero places give the right edge of cell 0.
    const double left = cell0.left + cell0.width - places * (cell0.left - cell1.left);
    if (state.top != top || state.left != left) {
        state.top = top;
        state.left = left;
        Changed(dot);
    }
}

void Board::PlaceZeroSlash(int index, Row row)
{
    const ElementId slash{Element::Line2, index};
    ElementState& state = Mutable(slash);
    // The extent comes from the line's present ends, so a slash already scaled by a resize keeps
    // its scaled slope and length when it moves.
    const double dx = state.x2 - state.x1;
    const double dy = state.y2 - state.y1;
    const double x1 = State(CellElement(row, index)).left;
    const double y1 = State(CellElement(row, 0)).top;
    if (state.x1 != x1 || state.y1 != y1) {
        state.x1 = x1;
        state.y1 = y1;
        state.x2 = x1 + dx;
        state.y2 = y1 + dy;
        Changed(slash);
    }
}

std::optional<SizeRequest> Board::Resize(double outerWidth, double outerHeight, bool minimised)
{
    // A minimised window's size says nothing about the layout, so geometry and factors stay as
    // they were.
    if (minimised) {
        return std::nullopt;
    }
    // Width before height: a window too small both ways is corrected in two
    // passes, each size change running the rule again.
    if (outerWidth < window::kMinimumWidth) {
        return SizeRequest{window::kMinimumWidth, outerHeight};
    }
    if (outerHeight < window::kMinimumHeight) {
        return SizeRequest{outerWidth, window::kMinimumHeight};
    }

    // The rule parks slashes before it puts the shown ones back, so the
    // window is told only what differs once it has run, each element once.
    const ElementMap<ElementState> before = states_;
    // From here until the flag is cleared, Changed stays silent. A step that left early without
    // clearing it would mute every later setter.
    layingOut_ = true;
    ApplyEdgeAnchors(outerWidth, outerHeight);
    // The width alone decides whether the board scales. At or below the design width all factors
    // go back to 1 whatever the height, though the edge anchors still follow both sizes.
    if (outerWidth > window::kDesignWidth) {
        scaleX_ = static_cast<float>(outerWidth / window::kScaleWidth);
        scaleY_ = static_cast<float>(outerHeight / window::kScaleHeight);
        // Fonts take the smaller factor, so text does not outgrow its box in the tighter
        // direction: 1.5 across and 1.2 down give 1.2.
        fontScale_ = scaleX_ < scaleY_ ? scaleX_ : scaleY_;
    } else {
        ResetScale();
    }
    // This must come before the two Replace steps, which read the cells' new positions and would
    // otherwise have their own work overwritten by the table.
    ApplyResizeDesigns();
    ReplaceShownDots();
    ReplaceShownSlashes();
    layingOut_ = false;
    std::vector<ElementId> changed;
    ForEachMember([&](ElementId id) {
        if (!(states_[id] == before[id])) {
            changed.push_back(id);
        }
    });
    if (observer_ != nullptr && !changed.empty()) {
        observer_->LayoutStarting();
        for (const ElementId id : changed) {
            observer_->ElementChanged(id);
        }
        observer_->LayoutFinished();
    }
    return std::nullopt;
}

void Board::ApplyEdgeAnchors(double outerWidth, double outerHeight)
{
    for (const EdgeAnchor& anchor : kEdgeAnchors) {
        ElementState& state = Mutable({anchor.element});
        state.left = resize::AnchoredLeft(anchor, outerWidth);
        // The present top is passed in as well, so unlike left, the new top may depend on where
        // the element stands now.
        state.top = resize::AnchoredTop(anchor, outerHeight, state.top);
    }
}

void Board::ApplyResizeDesigns()
{
    const double sx = scaleX_;
    const double sy = scaleY_;
    const double fs = fontScale_;
    const ElementId productArrow = MarkerElement({MarkerKind::ProductArrow});
    // Values are computed from the design and not from the current state, so repeated resizes do
    // not build up rounding errors.
    for (const ResizeDesign& design : kResizeDesigns) {
        const int count = ElementCount(design.element);
        for (int i = 0; i < count; ++i) {
            const ElementId id{design.element, i};
            ElementState& state = Mutable(id);
            // The shift is in design units and is scaled with the position, so array spacing grows
            // too: step 600, index 2 and sx 1.5 move a member by 1800.
            const double shift = design.step * i;
            switch (design.rule) {
            case ResizeRule::Scaled: {
                // The arrow points at the result, whose row varies with the calculation, so its
                // top cannot come from the fixed table.
                const double top = design.element == productArrow.element
                                       ? resize::ProductArrowTop(worksheet_.ResultRow())
                                       : design.top;
                state.left = sx * (design.left + shift);
                state.top = sy * top;
                state.width = sx * design.width;
                state.height = sy * design.height;
                break;
            }
            // Left and top are not written here, so a position the edge anchors gave earlier in
            // the pass stands.
            case ResizeRule::SizeOnly:
                state.width = sx * design.width;
                state.height = sy * design.height;
                break;
            case ResizeRule::Line:
                state.x1 = sx * (design.x1 + shift);
                state.y1 = sy * design.y1;
                state.x2 = sx * (design.x2 + shift);
                state.y2 = sy * design.y2;
                // Line widths are whole numbers: a width of 1 at factor 1.5 becomes 2, and a width
                // of 2 at 1.25 gives 2.5 and stays 2.
                state.lineWidth = RoundHalfToEven(fs * design.lineWidth);
                break;
            case ResizeRule::FontScaled:
                state.width = fs * design.width;
                state.height = fs * design.height;
                break;
            }
            // A zero font size in the table means the pass leaves the font alone. For
            // shrink-to-fit elements, FitText below sets the shown size once the new box width is
            // known.
            if (design.fontSize != 0) {
                state.fontSize = fs * design.fontSize;
                if (!DesignOf(id).shrinkToFit) {
                    state.shownFontSize = state.fontSize;
                }
            }
            AutoSize(id);
            FitText(id);
        }
    }
}

void Board::ReplaceShownDots()
{
    const Row resultRow = worksheet_.ResultRow();
    const std::array<DotPlacement, 3> dots = {{
        {Element::Shape4, Row::MultiplicandRow, worksheet_.DecimalsA()},
        {Element::Shape5, Row::MultiplierRow, worksheet_.DecimalsB()},
        {Element::Shape10, resultRow, worksheet_.ResultDecimals()},
    }};
    for (const DotPlacement& placement : dots) {
        // A hidden dot needs no placing, as MarkerShown places it when it appears.
        if (Visible({placement.dot})) {
            PlaceDot({placement.dot}, placement.row, placement.places);
        }
    }
}

void Board::ReplaceShownSlashes()
{
    // The design table has just parked every slash; only the shown ones over
    // the zero decimal places at the right end of the result go back.
    const Row row = worksheet_.ResultRow();
    // The result may have more decimal places than there are slashes, so the smaller count bounds
    // the index.
    const int last = std::min(worksheet_.ResultDecimals(), ElementCount(Element::Line2));
    for (int i = 0; i < last; ++i) {
        // Only the unbroken run of zeros from the right end counts. With digits 0, 0, 5, 0 read
        // leftward from cell 0, slashes 0 and 1 are considered and the zero beyond the 5 is not.
        if (worksheet_.CellValue(row, i) != 0) {
            break;
        }
        if (Visible({Element::Line2, i})) {
            PlaceZeroSlash(i, row);
        }
    }
}

void Board::CellChanged(Row row, int index, const std::string& text) { SetText(CellElement(row, index), text); }

void Board::MarkerShown(Marker marker, Row row, int places)
{
    // A shown marker may reach the observer twice, once for its visibility and once for its
    // position, since each setter reports for itself.
    const ElementId id = MarkerElement(marker);
    switch (marker.kind) {
    case MarkerKind::MultiplicandDot:
    case MarkerKind::MultiplierDot:
    case MarkerKind::ResultDot:
        SetVisible(id, true);
        PlaceDot(id, row, places);
        break;
    case MarkerKind::ZeroSlash:
        SetVisible(id, true);
        // The marker's index names both the slash and the cell it crosses out.
        PlaceZeroSlash(marker.index, row);
        break;
    case MarkerKind::ProductArrow: {
        const double top = resize::ProductArrowTop(row);
        // The top is scaled as in the resize pass, so the next pass agrees when row is the result
        // row. It is set before the arrow is shown, so the arrow does not appear at its old height
        // first.
        SetTop(id, static_cast<double>(scaleY_) * top);
        SetVisible(id, true);
        break;
    }
    case MarkerKind::SumRule:
    case MarkerKind::MultiplicandArrow:
    case MarkerKind::MultiplierArrow:
        SetVisible(id, true);
        break;
    }
}

void Board::MarkerHidden(Marker marker) { SetVisible(MarkerElement(marker), false); }

void Board::ProductTextChanged(const std::string& text) { SetText({Element::Label3}, text); }

void Board::TellNews()
{
    // News runs even without an observer, so whatever appeared meanwhile counts as told and is not
    // repeated to one attached later.
    const std::string news = announcer_.News(*this, worksheet_.ClearCount());
    if (!news.empty() && observer_ != nullptr) {
        observer_->Told(news);
    }
}

void Board::KeepAsTold() { announcer_.KeepAsTold(*this, worksheet_.ClearCount()); }

void Board::Tell(SpokenMessage message)
{
    if (observer_ != nullptr) {
        observer_->Told(std::string(SpokenMessageText(message)));
    }
}

void Board::WithdrawTold()
{
    // The announcer is not reset here; it notices the clearing by the worksheet's clear count at
    // its next call.
    if (observer_ != nullptr) {
        observer_->ToldWithdrawn();
    }
}

} // namespace fomiru
