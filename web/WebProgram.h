// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "WebToolkit.h"
#include "WebView.h"
#include "board/Board.h"
#include "lesson/Lesson.h"
#include "worksheet/Worksheet.h"

namespace fomiru {

// The whole program in the page, wired as on the desktop: the worksheet,
// the board that shows it, the page's view of the board, and the lesson
// flow that handles the page's events through the browser's toolkit.
class WebProgram {
public:
    WebProgram();

    WebProgram(const WebProgram&) = delete;
    WebProgram& operator=(const WebProgram&) = delete;

    // Shows the board and runs until "終了"; the page then says that the
    // program has ended.
    void Run();

private:
    void Dispatch(const PageEvent& event);

    Worksheet worksheet_;
    Board board_;
    WebView view_;
    WebToolkit toolkit_;
    Lesson lesson_;
};

} // namespace fomiru
