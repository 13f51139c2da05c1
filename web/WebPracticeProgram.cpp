// SPDX-License-Identifier: MIT
#include "WebPracticeProgram.h"

#include "board/PracticeSpokenText.h"
#include "board/Roles.h"
#include "board/Twips.h"
#include "board/WorksheetElements.h"
#include "practice/PracticeLayout.h"
#include "worksheet/Row.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace fomiru {

namespace {

// clang-format off
// The asked cell (element -1 for none) and what a screen reader is told
// of it.
EM_JS(void, JsPracticeAsk, (int element, int index, const char* text, int bytes), {
    FomiruPage.practiceAsk(element, index, FomiruPage.textOf(HEAPU8, text, bytes));
});

// Four numbers an element: element, index, mark (1 wrong, 2 hint) and the
// wrong digit's character code shown in its cell, or 0.
EM_JS(void, JsPracticeMarks, (const int* marks, int count), {
    FomiruPage.practiceMarks(Array.from(HEAP32.subarray(marks >> 2, (marks >> 2) + count * 4)));
});

EM_JS(void, JsPracticeTexts, (const char* text, int bytes), {
    FomiruPage.practiceTexts(FomiruPage.textOf(HEAPU8, text, bytes));
});

// An extra of the practice (PracticeLayout's order: the texts, the digit
// keys 0 to 9, the take-back key), made when it is first placed: its kind,
// its box in pixels, its font, its caption and name, its colours.
EM_JS(void, JsPlacePracticeExtra, (int extra, int kind, const int* box, double fontSize, const char* text,
                                   int textBytes, const char* name, int nameBytes, int foreColour, int backColour), {
    FomiruPage.placePracticeExtra({
        extra, kind, left: HEAP32[box >> 2], top: HEAP32[(box >> 2) + 1], width: HEAP32[(box >> 2) + 2],
        height: HEAP32[(box >> 2) + 3], fontSize, text: FomiruPage.textOf(HEAPU8, text, textBytes),
        name: FomiruPage.textOf(HEAPU8, name, nameBytes), foreColour, backColour
    });
});

// Which of the pad's keys are switched on: one flag an extra.
EM_JS(void, JsPracticeKeysOn, (const int* on, int count), {
    FomiruPage.practiceKeysOn(Array.from(HEAP32.subarray(on >> 2, (on >> 2) + count)));
});

// clang-format on

enum MarkCode : int { kWrongCode = 1, kHintCode = 2 };

// Only an asked cell sends the page's keys and arrows as a cell's.
bool IsCell(ElementId id)
{
    return std::find(kCellElements.begin(), kCellElements.end(), id.element) != kCellElements.end();
}

} // namespace

WebPracticeProgram::WebPracticeProgram()
    : toolkit_([this](const PageEvent& event) { Dispatch(event); }), core_(toolkit_), view_(core_.Elements())
{
}

void WebPracticeProgram::Run()
{
    const WebToolkit::Viewport viewport = toolkit_.AwaitPage();
    view_.Build(viewport.width, viewport.height);
    core_.Flow().LaidOut();
    PlaceExtras();
    toolkit_.SetFocus(role::kMultiplicand);
    ShowPractice();
    while (toolkit_.PumpEvents(std::nullopt)) {
    }
    WebToolkit::ShowEnded();
}

void WebPracticeProgram::Dispatch(const PageEvent& event)
{
    PracticeFlow& flow = core_.Flow();
    switch (event.kind) {
    case PageEventKind::Click: {
        // A tap on a cell of the row while a point or a strike is asked
        // answers it; anything else is the board's.
        const PracticeAsk* ask = flow.Sheet().CurrentAsk();
        if (ask != nullptr && ask->kind != AskKind::Digit && event.id.element == kCellElements[RowIndex(ask->row)]) {
            Answered(flow.ChoosePlace(event.id.index));
            return;
        }
        flow.Click(event.id);
        break;
    }
    case PageEventKind::Key:
        // A key reaches the module after the page has sent it, and the
        // focus moves with the ask only once the module has taken the key
        // before: a pupil quick on the keys types into the cell that was
        // asked a moment ago. The keys come in the order they were typed,
        // so each is the current ask's, as in the window, which takes each
        // key before the next.
        if (flow.AskElement() && IsCell(event.id)) {
            Answered(flow.AnswerKey(event.characterCode));
            return;
        }
        flow.KeyPress(event.id, event.characterCode);
        break;
    case PageEventKind::Text:
        core_.Elements().SetText(event.id, event.text);
        break;
    case PageEventKind::Resize:
        view_.Resize(event.width, event.height);
        // The resize rule put the markers back where the worksheet has
        // them; the candidate place is the flow's.
        flow.LaidOut();
        PlaceExtras();
        break;
    case PageEventKind::Move:
        // As a key: the current ask's, whichever cell had the focus then.
        if (flow.AskElement() && IsCell(event.id)) {
            flow.MoveChoice(event.characterCode);
        }
        break;
    case PageEventKind::None:
        return;
    }
    ShowPractice();
}

void WebPracticeProgram::Answered(Verdict verdict)
{
    ShowPractice();
    if (verdict == Verdict::Ignored) {
        return;
    }
    // One message: the page's live region holds one at a time.
    std::string told = core_.Flow().VerdictText();
    if (const std::string tries = core_.Flow().FirstTriesText(); !tries.empty()) {
        told.append(kPracticeToldSeparator).append(tries);
    }
    view_.Tell(told);
}

void WebPracticeProgram::ShowPractice()
{
    const PracticeFlow& flow = core_.Flow();
    const std::optional<ElementId> asked = flow.AskElement();
    const std::string askText = flow.AskText();
    JsPracticeAsk(asked ? static_cast<int>(asked->element) : -1, asked ? asked->index : 0, askText.data(),
                  static_cast<int>(askText.size()));
    std::vector<int> marks;
    for (const ShownMark& shown : flow.ShownMarks()) {
        marks.insert(marks.end(), {static_cast<int>(shown.id.element), shown.id.index,
                                   shown.mark == Mark::Hinted ? kHintCode : kWrongCode,
                                   shown.wrongDigit ? static_cast<unsigned char>(*shown.wrongDigit) : 0});
    }
    JsPracticeMarks(marks.data(), static_cast<int>(marks.size() / 4));
    const std::string texts = flow.ShownText();
    JsPracticeTexts(texts.data(), static_cast<int>(texts.size()));
    std::array<int, kPracticeExtras.size()> on{};
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        on.at(i) = flow.KeyOn(kPracticeExtras[i].kind) ? 1 : 0;
    }
    JsPracticeKeysOn(on.data(), static_cast<int>(on.size()));
}

void WebPracticeProgram::PlaceExtras()
{
    const PracticeLayout layout(core_.Elements());
    const auto rgb = [](Rgb colour) { return (colour.red << 16) | (colour.green << 8) | colour.blue; };
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        const PracticeExtraDesign& design = kPracticeExtras[i];
        const PixelRect pixels = ToPixelRect(layout.Box(i));
        const std::array<int, 4> box{pixels.left, pixels.top, pixels.width, pixels.height};
        // A digit key is named by its digit, the take-back key by its name.
        const std::string_view name = design.kind == PracticeExtraKind::TakeBackKey
                                          ? PracticeMessageText(PracticeMessage::TakeBackKey)
                                          : design.text;
        JsPlacePracticeExtra(static_cast<int>(i), static_cast<int>(design.kind), box.data(), layout.Box(i).fontSize,
                             design.text.data(), static_cast<int>(design.text.size()), name.data(),
                             static_cast<int>(name.size()), rgb(design.foreColour), rgb(design.backColour));
    }
}

} // namespace fomiru
