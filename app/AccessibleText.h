// SPDX-License-Identifier: MIT
#pragma once

#include "board/Element.h"

#include <QString>

namespace fomiru {

// What a screen reader says for an element besides its own text: a name
// where the element's text alone does not say what it is ("=" or "×") or
// where it has none (entry fields, dots, lines), and a description that
// tells a pupil what a control does. Empty strings leave Qt's defaults.
struct AccessibleText {
    QString name;
    QString description;
};

AccessibleText AccessibleTextOf(ElementId id);

} // namespace fomiru
