// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"

#include <QString>

namespace fomiru {

// The board's spoken texts (board/SpokenText.h) as Qt takes them. Empty
// strings leave Qt's defaults.
struct AccessibleText {
    QString name;
    QString description;
};

AccessibleText AccessibleTextOf(ElementId id);

} // namespace fomiru
