// SPDX-License-Identifier: MIT
#include "WebProgram.h"

#include "board/Roles.h"

#include <emscripten.h>

#include <array>

namespace fomiru {

namespace {

// clang-format off
EM_JS(void, JsViewportSize, (double* size), {
    const viewport = FomiruPage.viewportSize();
    HEAPF64[size >> 3] = viewport.width;
    HEAPF64[(size >> 3) + 1] = viewport.height;
});

// The board's elements made, and its face loaded before anything is
// measured in it.
EM_ASYNC_JS(void, JsAwaitPage, (), { await FomiruPage.pageReady(); });

EM_JS(void, JsShowEnded, (), { FomiruPage.showEnded(); });
// clang-format on

} // namespace

WebProgram::WebProgram()
    : toolkit_([this](const PageEvent& event) { Dispatch(event); }), core_(toolkit_), view_(core_.Elements())
{
}

void WebProgram::Run()
{
    JsAwaitPage();
    std::array<double, 2> viewport{};
    JsViewportSize(viewport.data());
    view_.Build(viewport[0], viewport[1]);
    toolkit_.SetFocus(role::kMultiplicand);
    while (toolkit_.PumpEvents(std::nullopt)) {
    }
    JsShowEnded();
}

void WebProgram::Dispatch(const PageEvent& event)
{
    switch (event.kind) {
    case PageEventKind::Click:
        core_.Flow().Click(event.id);
        break;
    case PageEventKind::Key:
        core_.Flow().KeyPress(event.id, event.characterCode);
        break;
    case PageEventKind::Text:
        // Only the pupil's edits come here; the board's own texts reach the
        // field through the view and are not sent back.
        core_.Elements().SetText(event.id, event.text);
        break;
    case PageEventKind::Resize:
        view_.Resize(event.width, event.height);
        break;
    case PageEventKind::Move: // the practice's: the demonstration asks for no place
    case PageEventKind::None:
        break;
    }
}

} // namespace fomiru
