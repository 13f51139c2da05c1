// SPDX-License-Identifier: MIT
#include "WebToolkit.h"

#include "PageContract.h"
#include "board/ElementDesign.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <utility>

namespace fomiru {

namespace {

// An entry field holds at most its length limit in UTF-16 units; each takes
// at most three bytes in UTF-8, a surrogate pair four for two.
constexpr int kTextBytes = 3 * design::kFieldLengthLimit + 1;

// clang-format off
EM_ASYNC_JS(void, JsAwaitEvent, (double timeoutMs), {
    await FomiruPage.awaitEvent(timeoutMs);
});

// The event's values by the names the build printed for the page
// (PageContract.h), in their order.
EM_JS(int, JsTakeEvent, (double* fields, char* text, int capacity), {
    const event = FomiruPage.takeEvent();
    if (!event) {
        return 0;
    }
    const names = FomiruPage.contract.eventFields;
    for (let i = 0; i < names.length; ++i) {
        HEAPF64[(fields >> 3) + i] = event[names[i]] || 0;
    }
    if (event.text !== undefined) {
        stringToUTF8(event.text, text, capacity);
    }
    return event.kind;
});

EM_JS(void, JsBeep, (), { FomiruPage.beep(); });

EM_JS(void, JsFocus, (int element, int index), { FomiruPage.focus(element, index); });
// clang-format on

} // namespace

WebToolkit::WebToolkit(Dispatch dispatch) : dispatch_(std::move(dispatch)), text_(kTextBytes) {}

bool WebToolkit::DispatchQueued()
{
    bool any = false;
    while (!quitting_) {
        std::array<double, page::kEventFields.size()> fields{};
        const int kind = JsTakeEvent(fields.data(), text_.data(), static_cast<int>(text_.size()));
        if (kind == 0) {
            break;
        }
        any = true;
        PageEvent event;
        event.kind = static_cast<PageEventKind>(kind);
        event.id = {static_cast<Element>(fields[page::EventField("element")]),
                    static_cast<int>(fields[page::EventField("index")])};
        event.characterCode = static_cast<int>(fields[page::EventField("code")]);
        event.width = fields[page::EventField("width")];
        event.height = fields[page::EventField("height")];
        if (event.kind == PageEventKind::Text) {
            event.text = text_.data();
        }
        dispatch_(event);
    }
    return any;
}

bool WebToolkit::PumpEvents(std::optional<std::uint32_t> timeoutMs)
{
    if (quitting_) {
        return false;
    }
    if (!DispatchQueued()) {
        JsAwaitEvent(timeoutMs ? static_cast<double>(*timeoutMs) : -1.0);
        DispatchQueued();
    }
    return !quitting_;
}

std::uint32_t WebToolkit::TickCount()
{
    // The page's clock in whole milliseconds, wrapping like the desktop's.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

void WebToolkit::Beep() { JsBeep(); }

void WebToolkit::SetFocus(ElementId id) { JsFocus(static_cast<int>(id.element), id.index); }

void WebToolkit::Quit() { quitting_ = true; }

} // namespace fomiru
