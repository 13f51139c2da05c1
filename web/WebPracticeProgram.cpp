// SPDX-License-Identifier: MIT
#include "WebPracticeProgram.h"

#include "board/Roles.h"

#include <emscripten.h>

#include <array>

namespace fomiru {

namespace {

// The caption the view makes the page's title: the practice is a program
// of its own beside the demonstration, and its tab and home-screen entry
// say so.
constexpr const char* kCaption = "ふぉみる れんしゅう";

// clang-format off
EM_JS(void, JsPracticeViewportSize, (double* size), {
    const viewport = FomiruPage.viewportSize();
    HEAPF64[size >> 3] = viewport.width;
    HEAPF64[(size >> 3) + 1] = viewport.height;
});

EM_ASYNC_JS(void, JsAwaitPracticePage, (), { await FomiruPage.pageReady(); });

EM_JS(void, JsShowPracticeEnded, (), { FomiruPage.showEnded(); });
// clang-format on

} // namespace

WebPracticeProgram::WebPracticeProgram()
    : toolkit_([this](const PageEvent& event) { Dispatch(event); }), board_(worksheet_),
      flow_(worksheet_, board_, toolkit_), view_(board_)
{
    worksheet_.SetObserver(&board_);
    flow_.Load();
    board_.SetText(ElementId{Element::Form1}, kCaption);
}

void WebPracticeProgram::Run()
{
    JsAwaitPracticePage();
    std::array<double, 2> viewport{};
    JsPracticeViewportSize(viewport.data());
    view_.Build(viewport[0], viewport[1]);
    flow_.LaidOut();
    toolkit_.SetFocus(role::kMultiplicand);
    while (toolkit_.PumpEvents(std::nullopt)) {
    }
    JsShowPracticeEnded();
}

void WebPracticeProgram::Dispatch(const PageEvent& event)
{
    switch (event.kind) {
    case PageEventKind::Click:
        flow_.Click(event.id);
        break;
    case PageEventKind::Key:
        flow_.KeyPress(event.id, event.characterCode);
        break;
    case PageEventKind::Text:
        board_.SetText(event.id, event.text);
        break;
    case PageEventKind::Resize:
        view_.Resize(event.width, event.height);
        // The resize rule put the markers back where the worksheet has
        // them; the candidate place is the flow's.
        flow_.LaidOut();
        break;
    case PageEventKind::Move:
        // Only on the asked cell, as the page sends it; an arrow that came
        // after the ask moved on is the old cell's and goes nowhere.
        if (event.id == flow_.AskElement()) {
            flow_.MoveChoice(event.characterCode);
        }
        break;
    case PageEventKind::None:
        break;
    }
}

} // namespace fomiru
