// SPDX-License-Identifier: MIT
#include "Program.h"

#include "board/Roles.h"

#include <QScreen>

namespace fomiru {

// Joins the lesson's flow to its window: the form's events go to the flow, whose focus requests
// come back through the toolkit's widget lookup.
Program::Program()
    : toolkit_([this](ElementId id) { return form_.Widget(id); }), core_(toolkit_), form_(core_.Elements())
{
    form_.SetHandlers(&core_.Flow());
}

void Program::Show()
{
    if (const QScreen* screen = form_.screen(); screen != nullptr) {
        form_.PlaceOnScreen(screen->availableGeometry());
    }
    form_.show();
    toolkit_.SetFocus(role::kMultiplicand);
}

} // namespace fomiru
