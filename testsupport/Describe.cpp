// SPDX-License-Identifier: MIT
#include "testsupport/Describe.h"

#include <array>
#include <string_view>

namespace fomiru::test {

namespace {

// Turns enumeration values, element ids and markers into the text a failed comparison prints. Rows
// and marker kinds index a name table by their numeric value, so each table must keep its
// enumeration's order; outcomes are searched for by value instead. Values outside the known range
// come out as numbers in parentheses.
constexpr std::array<std::string_view, kAllRows.size()> kRowNames = {
    "MultiplicandRow", "MultiplierRow", "CarryRow1",   "PartialRow1", "CarryRow2",
    "PartialRow2",     "CarryRow3",     "PartialRow3", "SumCarryRow", "SumRow",
};

constexpr std::array<std::string_view, kAllMarkerKinds.size()> kMarkerKindNames = {
    "MultiplicandDot", "MultiplierDot",     "ResultDot",       "ZeroSlash",
    "SumRule",         "MultiplicandArrow", "MultiplierArrow", "ProductArrow",
};

struct OutcomeName {
    EntryOutcome outcome;
    std::string_view name;
};

// Each name is stored with its value, so the order here is free.
constexpr std::array<OutcomeName, 4> kOutcomeNames = {{
    {EntryOutcome::Accepted, "Accepted"},
    {EntryOutcome::MultiplicandMissing, "MultiplicandMissing"},
    {EntryOutcome::MultiplierMissing, "MultiplierMissing"},
    {EntryOutcome::Refused, "Refused"},
}};

// "head(number)". Appended piece by piece: GCC 12 warns of an overlap that
// is not there in the operator+ chain (-Wrestrict).
std::string Numbered(std::string_view head, long long number)
{
    std::string text(head);
    text += '(';
    text += std::to_string(number);
    text += ')';
    return text;
}

// A value outside its enumeration is a fault to show, not to hide.
template <std::size_t N, typename E> std::string Named(const std::array<std::string_view, N>& names, E value)
{
    // A negative value becomes a huge index and fails the bound check too. With N = 10, value 12
    // gives "(12)".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? std::string(names[index]) : Numbered("", static_cast<long long>(index));
}

} // namespace

std::string Describe(ElementId id)
{
    const auto kind = static_cast<std::size_t>(id.element);
    // The kind is tested first, so ElementCount is asked only about a known element. Kind 99 with
    // index 3 would read "element(99)(3)".
    if (kind >= kElementKinds || id.index < 0 || id.index >= ElementCount(id.element)) {
        return Numbered(Numbered("element", static_cast<long long>(kind)), id.index);
    }
    return ElementName(id);
}

std::string Describe(Row row) { return Named(kRowNames, row); }

std::string Describe(MarkerKind kind) { return Named(kMarkerKindNames, kind); }

std::string Describe(Marker marker)
{
    std::string kind = Describe(marker.kind);
    const bool known = static_cast<std::size_t>(marker.kind) < kAllMarkerKinds.size();
    // The index is dropped only where it tells nothing: a kind with one marker, at index 0. An
    // unexpected index 2 on such a kind still shows, as in "SumRule(2)". The known test keeps
    // MarkerCount from being called with a value outside the enumeration.
    if (known && MarkerCount(marker.kind) == 1 && marker.index == 0) {
        return kind;
    }
    return Numbered(kind, marker.index);
}

std::string Describe(EntryOutcome outcome)
{
    for (const OutcomeName& entry : kOutcomeNames) {
        if (entry.outcome == outcome) {
            return std::string(entry.name);
        }
    }
    return Numbered("", static_cast<int>(outcome));
}

} // namespace fomiru::test
