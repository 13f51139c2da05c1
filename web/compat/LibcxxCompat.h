// SPDX-License-Identifier: MIT
// Included before every source of the web build. Debian's emscripten ships
// libc++ 14, which lacks the ranges algorithms the core uses in its
// compile-time checks; until a newer one, this supplies the one the core
// uses, with the standard's meaning.
#pragma once

#if defined(_LIBCPP_VERSION) || __has_include(<__config>)
#include <__config>
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <functional>
#include <iterator>
#include <utility>

namespace std::ranges {

struct FomiruAllOf {
    template <typename Range, typename Predicate> constexpr bool operator()(Range&& range, Predicate predicate) const
    {
        for (auto&& item : range) {
            if (!std::invoke(predicate, item)) {
                return false;
            }
        }
        return true;
    }
};
inline constexpr FomiruAllOf all_of{};

} // namespace std::ranges
#endif
