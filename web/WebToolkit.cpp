// SPDX-License-Identifier: MIT
#include "WebToolkit.h"

#include "PageContract.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <utility>

namespace fomiru {

namespace {

// clang-format off
// The board's elements made, and its face loaded before anything is
// measured in it.
EM_ASYNC_JS(void, JsAwaitPage, (), { await FomiruPage.pageReady(); });

EM_JS(void, JsViewportSize, (double* size), {
    const viewport = FomiruPage.viewportSize();
    HEAPF64[size >> 3] = viewport.width;
    HEAPF64[(size >> 3) + 1] = viewport.height;
});

EM_JS(void, JsShowEnded, (), { FomiruPage.showEnded(); });

// `depth` is how many handlers the wait is inside: 0 where the program
// waits for the pupil's next press, more inside a pause (a timed one when
// it has a deadline). The page tells its tests which.
EM_ASYNC_JS(void, JsAwaitEvent, (double timeoutMs, int depth), {
    await FomiruPage.awaitEvent(timeoutMs, depth);
});

// The event's values by the names the build printed for the page
// (PageContract.h), in their order. A field's text crosses with its length,
// every UTF-16 unit kept (U+0000 and a lone surrogate too, see
// FomiruPage.textBytes): the entry rules see exactly what the field holds.
// The bytes wait here until JsTakeText copies them.
EM_JS(int, JsTakeEvent, (double* fields), {
    const event = FomiruPage.takeEvent();
    if (!event) {
        return 0;
    }
    JsTakeEvent.text = event.text !== undefined ? FomiruPage.textBytes(event.text) : null;
    const values = Object.assign({textBytes: JsTakeEvent.text ? JsTakeEvent.text.length : 0}, event);
    const names = FomiruPage.contract.eventFields;
    for (let i = 0; i < names.length; ++i) {
        HEAPF64[(fields >> 3) + i] = values[names[i]] || 0;
    }
    return event.kind;
});

EM_JS(void, JsTakeText, (char* text), {
    HEAPU8.set(JsTakeEvent.text, text);
    JsTakeEvent.text = null;
});

EM_JS(void, JsBeep, (), { FomiruPage.beep(); });

EM_JS(void, JsFocus, (int element, int index), { FomiruPage.focus(element, index); });
// clang-format on

} // namespace

WebToolkit::WebToolkit(Dispatch dispatch) : dispatch_(std::move(dispatch)) {}

bool WebToolkit::DispatchQueued()
{
    bool any = false;
    while (!quitting_) {
        std::array<double, page::kEventFields.size()> fields{};
        const int kind = JsTakeEvent(fields.data());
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
            event.text.resize(static_cast<std::size_t>(fields[page::EventField("textBytes")]));
            JsTakeText(event.text.data());
        }
        ++dispatching_;
        dispatch_(event);
        --dispatching_;
    }
    return any;
}

bool WebToolkit::PumpEvents(std::optional<std::uint32_t> timeoutMs)
{
    if (quitting_) {
        return false;
    }
    if (!DispatchQueued()) {
        JsAwaitEvent(timeoutMs ? static_cast<double>(*timeoutMs) : -1.0, dispatching_);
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

WebToolkit::Viewport WebToolkit::AwaitPage()
{
    JsAwaitPage();
    std::array<double, 2> size{};
    JsViewportSize(size.data());
    return {size[0], size[1]};
}

void WebToolkit::ShowEnded() { JsShowEnded(); }

} // namespace fomiru
