// SPDX-License-Identifier: MIT
#include "WebView.h"

#include "PageContract.h"
#include "board/ElementDesign.h"
#include "board/ReadingOrder.h"
#include "board/ResizeDesign.h"
#include "board/Twips.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace fomiru {

namespace {

// clang-format off
// The state's values by the names the build printed for the page
// (PageContract.h), in their order; the text with its length, as a field's
// text holds whatever the pupil put in it.
EM_JS(void, JsUpdate, (int element, int index, const double* fields, const char* text, int textBytes), {
    const names = FomiruPage.contract.stateFields;
    const state = {text: FomiruPage.textOf(HEAPU8, text, textBytes)};
    for (let i = 0; i < names.length; ++i) {
        state[names[i]] = HEAPF64[(fields >> 3) + i];
    }
    FomiruPage.update(element, index, state);
});

EM_JS(void, JsSetTitle, (const char* text), { FomiruPage.setTitle(UTF8ToString(text)); });

EM_JS(void, JsSetClientSize, (double width, double height), { FomiruPage.setClientSize(width, height); });

EM_JS(void, JsMeasure, (const char* text, int textBytes, double fontSize, int bold, double* extent), {
    const size = FomiruPage.measure(FomiruPage.textOf(HEAPU8, text, textBytes), fontSize, !!bold);
    HEAPF64[extent >> 3] = size.width;
    HEAPF64[(extent >> 3) + 1] = size.height;
});
// The worksheet's lines as they are read, one after another, each ended by
// a line feed (no line holds one).
EM_JS(void, JsSetReading, (const char* lines, int bytes), {
    FomiruPage.setReading(FomiruPage.textOf(HEAPU8, lines, bytes));
});
EM_JS(void, JsTell, (const char* text, int bytes), { FomiruPage.tell(FomiruPage.textOf(HEAPU8, text, bytes)); });
EM_JS(void, JsWithdrawTold, (), { FomiruPage.withdrawTold(); });
// clang-format on

using page::StateField;

} // namespace

WebView::WebView(Board& board) : board_(board) {}

WebView::~WebView()
{
    board_.SetObserver(nullptr);
    board_.SetTextMeasure(nullptr);
}

void WebView::Build(double viewportWidth, double viewportHeight)
{
    // Laid out for the viewport first, as the desktop window's first resize,
    // and only then written to the page's elements (which the page made from
    // this build's table, PageTable.cpp): each element once, not once as
    // designed and again as laid out.
    board_.SetTextMeasure(this);
    Resize(viewportWidth, viewportHeight);
    inLayout_ = true;
    ForEachMember([this](ElementId id) { ElementChanged(id); });
    inLayout_ = false;
    PublishReading();
    board_.SetObserver(this);
}

void WebView::Resize(double viewportWidth, double viewportHeight)
{
    double outerWidth = ToTwips(viewportWidth) + window::kFrameWidth;
    double outerHeight = ToTwips(viewportHeight) + window::kFrameHeight;
    // The board asks for the least whole-pixel size at or above its minimum,
    // one direction at a time, as the desktop window would take it.
    while (const auto request = board_.Resize(outerWidth, outerHeight, false)) {
        outerWidth = ToTwips(CeilPixels(request->width - window::kFrameWidth)) + window::kFrameWidth;
        outerHeight = ToTwips(CeilPixels(request->height - window::kFrameHeight)) + window::kFrameHeight;
    }
    JsSetClientSize((outerWidth - window::kFrameWidth) / kTwipsPerPixel,
                    (outerHeight - window::kFrameHeight) / kTwipsPerPixel);
}

void WebView::ElementChanged(ElementId id)
{
    const ElementState& state = board_.State(id);
    if (id.element == Element::Form1) {
        JsSetTitle(state.text.c_str());
        return;
    }
    std::array<double, page::kStateFields.size()> fields{};
    PixelRect box = ToPixelRect(state);
    if (DesignOf(id).kind == ElementKind::Line) {
        const PixelLine line = ToPixelLine(state);
        box = line.bounds;
        fields[StateField("x1")] = line.x1;
        fields[StateField("y1")] = line.y1;
        fields[StateField("x2")] = line.x2;
        fields[StateField("y2")] = line.y2;
        fields[StateField("lineWidth")] = line.penWidth;
    }
    fields[StateField("left")] = box.left;
    fields[StateField("top")] = box.top;
    fields[StateField("width")] = box.width;
    fields[StateField("height")] = box.height;
    fields[StateField("fontSize")] = state.shownFontSize;
    fields[StateField("visible")] = state.visible ? 1 : 0;
    fields[StateField("enabled")] = state.enabled ? 1 : 0;
    fields[StateField("checked")] = state.checked ? 1 : 0;
    JsUpdate(static_cast<int>(id.element), id.index, fields.data(), state.text.data(),
             static_cast<int>(state.text.size()));
    if (!inLayout_) {
        PublishReading();
    }
}

void WebView::LayoutStarting() { inLayout_ = true; }

void WebView::LayoutFinished()
{
    inLayout_ = false;
    PublishReading();
}

void WebView::PublishReading()
{
    // The lines are the board's reading order (the window reads the same),
    // as the board says them: the page reads them as its worksheet.
    std::string reading;
    for (const auto& line : WorksheetLines(board_)) {
        reading.append(LineText(board_, line)).append("\n");
    }
    if (reading != reading_) {
        reading_ = std::move(reading);
        JsSetReading(reading_.data(), static_cast<int>(reading_.size()));
    }
}

void WebView::Told(const std::string& text) { Tell(text); }

void WebView::Tell(const std::string& text) { JsTell(text.data(), static_cast<int>(text.size())); }

void WebView::ToldWithdrawn() { JsWithdrawTold(); }

TextExtent WebView::Measure(ElementId id, const std::string& text, double fontSize) const
{
    std::array<double, 2> extent{};
    JsMeasure(text.data(), static_cast<int>(text.size()), fontSize, DesignOf(id).bold ? 1 : 0, extent.data());
    return {ToTwips(extent[0]), ToTwips(extent[1])};
}

double WebView::TextInset(ElementId id) const
{
    return DesignOf(id).kind == ElementKind::TextField ? ToTwips(page::kFieldInsetPixels) : 0;
}

} // namespace fomiru
