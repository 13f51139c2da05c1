// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"
#include "board/TextMeasure.h"

#include <string>

namespace fomiru {

// The page's view of the board: one DOM element per board element, named
// after it, placed from the board's twips at 15 twips a CSS pixel. Every
// change the board tells is written to its element at once; the browser
// paints only when the module next yields, so a whole resize pass shows as
// one frame. Texts are measured in the face the page actually loaded.
class WebView : private BoardObserver, private TextMeasure {
public:
    explicit WebView(Board& board);
    ~WebView() override;

    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Lays the board out for a viewport of this size (as Resize) and shows
    // its state in the elements, which the page made beforehand from this
    // build's element table (PageTable.cpp).
    void Build(double viewportWidth, double viewportHeight);
    // The resize rule for a viewport (the client area) of this size in CSS
    // pixels; below the minimum the board keeps its minimum size and the
    // page scrolls, as a browser cannot grow its own viewport.
    void Resize(double viewportWidth, double viewportHeight);
    // Has the page's live region tell a screen reader `text`, as the
    // board's news are told.
    void Tell(const std::string& text);

private:
    void ElementChanged(ElementId id) override;
    void Told(const std::string& text) override;
    void ToldWithdrawn() override;
    void LayoutStarting() override;
    void LayoutFinished() override;
    TextExtent Measure(ElementId id, const std::string& text, double fontSize) const override;
    double TextInset(ElementId id) const override;
    // Hands the page the worksheet's reading lines when they have changed.
    void PublishReading();

    Board& board_;
    bool inLayout_ = false;
    // The lines last handed to the page, each ended by a line feed.
    std::string reading_;
};

} // namespace fomiru
