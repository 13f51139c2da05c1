// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fomiru {

// Every element of the window, by the name it has there. An array element
// (Label7, Line2, Option1, ...) is one entry here with ElementCount() members.
enum class Element {
    Form1,
    Label1,
    Label15,
    Label14,
    Text1,
    Label2,
    Label16,
    Text2,
    Command1,
    Label3,
    Command2,
    Frame1,
    Option1,
    Command4,
    Command5,
    Command3,
    Label20,
    Shape4,
    Shape5,
    Shape10,
    Line1,
    Line3,
    Line2,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label12,
    Label13,
    Label10,
    Label11,
    Label17,
    Label18,
    Label19,
};

inline constexpr std::size_t kElementKinds = static_cast<std::size_t>(Element::Label19) + 1;

struct ElementId {
    Element element;
    int index = 0;
    friend constexpr bool operator==(ElementId, ElementId) = default;
};

// The registry of the elements, in the order of the enumeration: the name
// each has on the window (the widgets' object names, so fixed) and, for an
// array, its number of members (0 for a single element). Everything else
// that repeats a count is checked against this table when it is compiled.
struct ElementInfo {
    std::string_view name;
    int members;
};

// Hand-laid: one element per column.
// clang-format off
inline constexpr std::array<ElementInfo, kElementKinds> kElementRegistry = {{
    {"Form1", 0},   {"Label1", 0},   {"Label15", 0},  {"Label14", 0},  {"Text1", 0},    {"Label2", 0},
    {"Label16", 0}, {"Text2", 0},    {"Command1", 0}, {"Label3", 0},   {"Command2", 0}, {"Frame1", 0},
    {"Option1", 2}, {"Command4", 0}, {"Command5", 0}, {"Command3", 0}, {"Label20", 0},  {"Shape4", 0},
    {"Shape5", 0},  {"Shape10", 0},  {"Line1", 0},    {"Line3", 0},    {"Line2", 6},    {"Label4", 4},
    {"Label5", 4},  {"Label6", 4},   {"Label7", 7},   {"Label8", 4},   {"Label9", 5},   {"Label12", 4},
    {"Label13", 5}, {"Label10", 6},  {"Label11", 7},  {"Label17", 4},  {"Label18", 3},  {"Label19", 6},
}};
// clang-format on

// 1 for a single element, the number of members for an array.
constexpr int ElementCount(Element element)
{
    const int members = kElementRegistry[static_cast<std::size_t>(element)].members;
    return members == 0 ? 1 : members;
}
// True for the elements that are arrays, named with an index.
constexpr bool IsArray(Element element) { return kElementRegistry[static_cast<std::size_t>(element)].members != 0; }
// The element's name as the window knows it: "Text1", "Label7(3)", "Option1(0)".
std::string ElementName(ElementId id);

} // namespace fomiru
