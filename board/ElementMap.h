// SPDX-License-Identifier: MIT
#pragma once

#include "Element.h"

#include <stdexcept>
#include <vector>

namespace fomiru {

// One value for every member of every element (the board's states, a view's
// widgets), looked up by ElementId. A member that does not exist is refused,
// never read past.
template <typename T> class ElementMap {
public:
    ElementMap() : values_(kMemberCount) {}

    T& operator[](ElementId id) { return values_[Slot(id)]; }
    const T& operator[](ElementId id) const { return values_[Slot(id)]; }

    friend bool operator==(const ElementMap&, const ElementMap&) = default;

private:
    static std::size_t Slot(ElementId id)
    {
        if (!Exists(id)) {
            throw std::out_of_range("no such element member");
        }
        return kMemberOffsets[static_cast<std::size_t>(id.element)] + static_cast<std::size_t>(id.index);
    }

    std::vector<T> values_;
};

} // namespace fomiru
