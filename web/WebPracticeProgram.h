// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "WebToolkit.h"
#include "WebView.h"
#include "board/Board.h"
#include "practice/PracticeFlow.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// fomiru れんしゅう in the page: the worksheet, the board that mirrors it
// and the practice's flow over the browser's toolkit, shown by the same
// view as the demonstration. The page's events go to the practice's
// handlers; an arrow key on the asked cell moves the place chosen for a
// point or a strike.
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

    WebToolkit toolkit_;
    Worksheet worksheet_;
    Board board_;
    PracticeFlow flow_;
    WebView view_;
};

} // namespace fomiru
