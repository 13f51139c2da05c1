// SPDX-License-Identifier: MIT
#pragma once

#include "PageEvent.h"
#include "WebToolkit.h"
#include "WebView.h"
#include "lesson/ProgramCore.h"

namespace fomiru {

// The whole program in the page: the core, the page's view of its board, and
// the browser as the lesson flow's toolkit, which hands the page's events to
// Dispatch.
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

    WebToolkit toolkit_;
    ProgramCore core_;
    WebView view_;
};

} // namespace fomiru
