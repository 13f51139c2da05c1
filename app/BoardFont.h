// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

class QPaintDevice;

namespace fomiru {

// The face every text of the board asks for, at `points` on the board's own
// scale (a point is 20 twips, whatever the display reports), so fonts keep
// their size relative to the twip geometry.
QFont BoardFont(double points, bool bold, const QPaintDevice& device);

} // namespace fomiru
