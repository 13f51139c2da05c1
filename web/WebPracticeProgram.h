// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "WebToolkit.h"
#include "WebView.h"
#include "practice/PracticeCore.h"
#include "practice/PracticeSheet.h"

namespace fomiru {

// fomiru れんしゅう in the page: the practice's core over the browser's
// toolkit, shown by the same view as the demonstration, and what the
// practice shows beyond the board: the asked cell (its focus, what a screen
// reader is told of it), the marks of hints and wrong answers, and the
// verdict and the count of first tries in a text of its own under the
// product, with the pad of ten digits under it. The page's events go to the practice's handlers; an arrow key
// on the asked cell moves the place chosen for a point or a strike.
class WebPracticeProgram {
public:
    WebPracticeProgram();

    WebPracticeProgram(const WebPracticeProgram&) = delete;
    WebPracticeProgram& operator=(const WebPracticeProgram&) = delete;

    // Shows the board and runs until "終了"; the page then says that the
    // program has ended.
    void Run();

private:
    void Dispatch(const PageEvent& event);
    void Answered(Verdict verdict);
    // The asked cell, the marks and the texts as the flow now has them.
    void ShowPractice();
    // The texts and the pad where the layout puts them for the board.
    void PlaceExtras();

    WebToolkit toolkit_;
    PracticeCore core_;
    WebView view_;
};

} // namespace fomiru
