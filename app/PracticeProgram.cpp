// SPDX-License-Identifier: MIT
#include "PracticeProgram.h"

#include "board/Roles.h"

#include <QScreen>

namespace fomiru {

// Builds toolkit, core and window, each from the one before, so the members' declaration order
// must stay; Show places the window before showing and focusing it.
PracticeProgram::PracticeProgram()
    : toolkit_([this](ElementId id) { return form_.Widget(id); }), core_(toolkit_),
      form_(core_.Elements(), core_.Flow())
{
}

void PracticeProgram::Show()
{
    if (const QScreen* screen = form_.screen(); screen != nullptr) {
        form_.PlaceOnScreen(screen->availableGeometry());
    }
    form_.show();
    toolkit_.SetFocus(role::kMultiplicand);
}

} // namespace fomiru
