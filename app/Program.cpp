// SPDX-License-Identifier: MIT
#include "Program.h"

#include <QScreen>

namespace fomiru {

Program::Program()
    : board_(worksheet_), form_(board_), toolkit_([this](ElementId id) { return form_.Widget(id); }),
      lesson_(worksheet_, board_, toolkit_)
{
    worksheet_.SetObserver(&board_);
    form_.SetHandlers(&lesson_);
    lesson_.Load();
}

void Program::Show()
{
    if (const QScreen* screen = form_.screen(); screen != nullptr) {
        form_.PlaceOnScreen(screen->availableGeometry());
    }
    form_.show();
    toolkit_.SetFocus({Element::Text1});
}

} // namespace fomiru
