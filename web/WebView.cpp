// SPDX-License-Identifier: MIT
#include "WebView.h"

#include "board/ElementDesign.h"
#include "board/ResizeDesign.h"
#include "board/Twips.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>

namespace fomiru {

namespace {

// Whole pixels for a box, rounded as the desktop window rounds them.
double Pixels(double twips) { return ToPixels(twips); }

// clang-format off
EM_JS(void, JsUpdate, (int element, int index, const double* box, int lineWidth, double fontSize,
                       const char* text, int textBytes, int visible, int enabled, int checked), {
    FomiruPage.update(element, index, {
        left: HEAPF64[box >> 3], top: HEAPF64[(box >> 3) + 1],
        width: HEAPF64[(box >> 3) + 2], height: HEAPF64[(box >> 3) + 3],
        x1: HEAPF64[(box >> 3) + 4], y1: HEAPF64[(box >> 3) + 5],
        x2: HEAPF64[(box >> 3) + 6], y2: HEAPF64[(box >> 3) + 7],
        lineWidth, fontSize, text: FomiruPage.textOf(HEAPU8, text, textBytes),
        visible: !!visible, enabled: !!enabled, checked: !!checked});
});

EM_JS(void, JsSetTitle, (const char* text), { FomiruPage.setTitle(UTF8ToString(text)); });

EM_JS(void, JsSetClientSize, (double width, double height), { FomiruPage.setClientSize(width, height); });

EM_JS(void, JsMeasure, (const char* text, int textBytes, double fontSize, int bold, double* extent), {
    const size = FomiruPage.measure(FomiruPage.textOf(HEAPU8, text, textBytes), fontSize, !!bold);
    HEAPF64[extent >> 3] = size.width;
    HEAPF64[(extent >> 3) + 1] = size.height;
});
// clang-format on

template <typename F> void ForEachElement(F&& f)
{
    for (std::size_t e = 0; e < kElementKinds; ++e) {
        const auto element = static_cast<Element>(e);
        for (int i = 0; i < ElementCount(element); ++i) {
            f(ElementId{element, i});
        }
    }
}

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
    ForEachElement([this](ElementId id) { ElementChanged(id); });
    board_.SetObserver(this);
}

void WebView::Resize(double viewportWidth, double viewportHeight)
{
    double outerWidth = viewportWidth * kTwipsPerPixel + window::kFrameWidth;
    double outerHeight = viewportHeight * kTwipsPerPixel + window::kFrameHeight;
    // The board asks for the least whole-pixel size at or above its minimum,
    // one direction at a time, as the desktop window would take it.
    while (const auto request = board_.Resize(outerWidth, outerHeight, false)) {
        outerWidth =
            std::ceil((request->width - window::kFrameWidth) / kTwipsPerPixel) * kTwipsPerPixel + window::kFrameWidth;
        outerHeight = std::ceil((request->height - window::kFrameHeight) / kTwipsPerPixel) * kTwipsPerPixel +
                      window::kFrameHeight;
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
    const std::array<double, 8> box = {
        Pixels(state.left),        Pixels(state.top),         Pixels(state.width),       Pixels(state.height),
        state.x1 / kTwipsPerPixel, state.y1 / kTwipsPerPixel, state.x2 / kTwipsPerPixel, state.y2 / kTwipsPerPixel,
    };
    // With its length: a field's text holds whatever the pupil put in it.
    JsUpdate(static_cast<int>(id.element), id.index, box.data(), state.lineWidth, state.fontSize, state.text.data(),
             static_cast<int>(state.text.size()), state.visible ? 1 : 0, state.enabled ? 1 : 0, state.checked ? 1 : 0);
}

TextExtent WebView::Measure(ElementId id, const std::string& text, double fontSize) const
{
    std::array<double, 2> extent{};
    JsMeasure(text.data(), static_cast<int>(text.size()), fontSize, DesignOf(id).bold ? 1 : 0, extent.data());
    return {extent[0] * kTwipsPerPixel, extent[1] * kTwipsPerPixel};
}

} // namespace fomiru
