#pragma once

#include <array>
#include <cstddef>
#include <string>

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

// 1 for a single element, the number of members for an array.
int ElementCount(Element element);
// True for the elements that are arrays, named with an index.
bool IsArray(Element element);
// The element's name as the window knows it: "Text1", "Label7(3)", "Option1(0)".
std::string ElementName(ElementId id);

} // namespace fomiru
