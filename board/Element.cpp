// SPDX-License-Identifier: MIT
#include "Element.h"

namespace fomiru {

// Builds an element's name from the registry, adding the index in brackets for array members.
std::string ElementName(ElementId id)
{
    std::string name(kElementRegistry[static_cast<std::size_t>(id.element)].name);
    if (IsArray(id.element)) {
        name += '(' + std::to_string(id.index) + ')';
    }
    return name;
}

} // namespace fomiru
