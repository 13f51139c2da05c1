// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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

struct ElementId {
    Element element;
    int index = 0;
    friend constexpr bool operator==(ElementId, ElementId) = default;
};

// The registry of the elements, one line each in the order of the
// enumeration: the name each has on the window (the widgets' object names,
// so fixed) and, for an array, its number of members (0 for a single
// element). Every count of elements comes from this table, and everything
// else that lists elements is checked against it when it is compiled.
struct ElementInfo {
    Element element;
    std::string_view name;
    int members;
};

// Hand-laid: one element per column.
// clang-format off
inline constexpr auto kElementRegistry = std::to_array<ElementInfo>({
    {Element::Form1, "Form1", 0},       {Element::Label1, "Label1", 0},     {Element::Label15, "Label15", 0},
    {Element::Label14, "Label14", 0},   {Element::Text1, "Text1", 0},       {Element::Label2, "Label2", 0},
    {Element::Label16, "Label16", 0},   {Element::Text2, "Text2", 0},       {Element::Command1, "Command1", 0},
    {Element::Label3, "Label3", 0},     {Element::Command2, "Command2", 0}, {Element::Frame1, "Frame1", 0},
    {Element::Option1, "Option1", 2},   {Element::Command4, "Command4", 0}, {Element::Command5, "Command5", 0},
    {Element::Command3, "Command3", 0}, {Element::Label20, "Label20", 0},   {Element::Shape4, "Shape4", 0},
    {Element::Shape5, "Shape5", 0},     {Element::Shape10, "Shape10", 0},   {Element::Line1, "Line1", 0},
    {Element::Line3, "Line3", 0},       {Element::Line2, "Line2", 6},       {Element::Label4, "Label4", 4},
    {Element::Label5, "Label5", 4},     {Element::Label6, "Label6", 4},     {Element::Label7, "Label7", 7},
    {Element::Label8, "Label8", 4},     {Element::Label9, "Label9", 5},     {Element::Label12, "Label12", 4},
    {Element::Label13, "Label13", 5},   {Element::Label10, "Label10", 6},   {Element::Label11, "Label11", 7},
    {Element::Label17, "Label17", 4},   {Element::Label18, "Label18", 3},   {Element::Label19, "Label19", 6},
});
// clang-format on

inline constexpr std::size_t kElementKinds = kElementRegistry.size();

// True where `element` has a line in the registry.
constexpr bool Registered(Element element) { return static_cast<std::size_t>(element) < kElementKinds; }

// Instantiates Check<E> for every element E of the registry, for the
// compile-time checks that every element has what it needs: a check that
// fails stops the build with a message naming the element
// ("required from Check<fomiru::Element::Label21>").
template <template <Element> class Check> constexpr bool ForEveryElement()
{
    return []<std::size_t... e>(std::index_sequence<e...>) { return (Check<static_cast<Element>(e)>::kOk && ...); }
    (std::make_index_sequence<kElementKinds>{});
}

// True where Value is one of the enumeration's named values. GCC and clang
// spell a template's value argument in the function's name: a named value
// by its name ("Value = fomiru::Element::Label19"), any other as its number
// cast ("Value = (fomiru::Element)36"). The registry's size alone cannot
// tell whether the enumeration goes on past its last line.
template <Element Value> consteval bool IsNamedElement()
{
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view argument = "Value = ";
    const std::size_t at = signature.find(argument);
    return at != std::string_view::npos && at + argument.size() < signature.size() &&
           signature[at + argument.size()] != '(';
}
// A compiler that spells them otherwise would let every value pass.
static_assert(IsNamedElement<Element::Form1>() && !IsNamedElement<static_cast<Element>(-1)>(),
              "this compiler does not name enumerators in __PRETTY_FUNCTION__ as IsNamedElement reads them");

// Line e of the registry is element e, and the value after the last line is
// no element: a value put into the enumeration without its line, at its end
// too, or a line out of order, stops the build here.
template <Element E> struct InRegistryOrder {
    static_assert(!Registered(E) || (kElementRegistry[static_cast<std::size_t>(E)].element == E &&
                                     kElementRegistry[static_cast<std::size_t>(E)].members >= 0),
                  "kElementRegistry needs one line for this element, in the order of the enumeration");
    static_assert(Registered(E) || !IsNamedElement<E>(),
                  "kElementRegistry ends before the enumeration: this element needs its line at the registry's end");
    static constexpr bool kOk = true;
};
static_assert(ForEveryElement<InRegistryOrder>() && InRegistryOrder<static_cast<Element>(kElementKinds)>::kOk);

// 1 for a single element, the number of members for an array.
constexpr int ElementCount(Element element)
{
    const int members = kElementRegistry[static_cast<std::size_t>(element)].members;
    return members == 0 ? 1 : members;
}
// True for the elements that are arrays, named with an index.
constexpr bool IsArray(Element element) { return kElementRegistry[static_cast<std::size_t>(element)].members != 0; }

// True for a member that exists: a registered element and an index within it.
constexpr bool Exists(ElementId id)
{
    return Registered(id.element) && id.index >= 0 && id.index < ElementCount(id.element);
}

// Where each element's members start in a list of all members in the
// registry's order, and the length of that list.
inline constexpr auto kMemberOffsets = [] {
    std::array<std::size_t, kElementKinds + 1> offsets{};
    for (std::size_t e = 0; e < kElementKinds; ++e) {
        offsets[e + 1] = offsets[e] + static_cast<std::size_t>(ElementCount(kElementRegistry[e].element));
    }
    return offsets;
}();
inline constexpr std::size_t kMemberCount = kMemberOffsets[kElementKinds];

// Every member of every element, in the order of the registry (a frame
// before the radio buttons it holds, Form1 first): the one list of them
// all, for every walk over the board.
inline constexpr auto kAllMembers = [] {
    std::array<ElementId, kMemberCount> members{};
    std::size_t next = 0;
    for (const ElementInfo& info : kElementRegistry) {
        for (int i = 0; i < ElementCount(info.element); ++i) {
            members[next++] = ElementId{info.element, i};
        }
    }
    return members;
}();

template <typename Visit> constexpr void ForEachMember(Visit&& visit)
{
    for (const ElementId id : kAllMembers) {
        visit(id);
    }
}

// The element's name as the window knows it: "Text1", "Label7(3)", "Option1(0)".
std::string ElementName(ElementId id);

} // namespace fomiru
