// SPDX-License-Identifier: MIT
#include "ToldAccessible.h"

#include <QWidget>

#include <utility>

namespace fomiru {

// Presents a fixed text as the name of a read-only object placed under the window's interface.
ToldAccessible::ToldAccessible(QObject* anchor, QWidget* window, QString text)
    : QAccessibleObject(anchor), window_(window), text_(std::move(text))
{
}

QAccessibleInterface* ToldAccessible::parent() const
{
    // The QPointer turns null when the window is destroyed, so an interface outliving it reports
    // no parent.
    return window_ != nullptr ? QAccessible::queryAccessibleInterface(window_) : nullptr;
}

QString ToldAccessible::text(QAccessible::Text type) const { return type == QAccessible::Name ? text_ : QString(); }

QAccessible::State ToldAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

} // namespace fomiru
