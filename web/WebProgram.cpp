// SPDX-License-Identifier: MIT
#include "WebProgram.h"

#include "board/Roles.h"

namespace fomiru {

WebProgram::WebProgram()
    : toolkit_([this](const PageEvent& event) { Dispatch(event); }), core_(toolkit_), view_(core_.Elements())
{
}

void WebProgram::Run()
{
    const WebToolkit::Viewport viewport = toolkit_.AwaitPage();
    view_.Build(viewport.width, viewport.height);
    toolkit_.SetFocus(role::kMultiplicand);
    while (toolkit_.PumpEvents(std::nullopt)) {
    }
    WebToolkit::ShowEnded();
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
