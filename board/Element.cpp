#include "Element.h"

#include <array>
#include <string_view>

namespace fomiru {

namespace {

struct ElementInfo {
    std::string_view name;
    int count; // 0 for a single element
};

constexpr std::array<ElementInfo, kElementKinds> kInfo = {{
    {"Form1", 0},   {"Label1", 0},   {"Label15", 0},  {"Label14", 0},  {"Text1", 0},    {"Label2", 0},
    {"Label16", 0}, {"Text2", 0},    {"Command1", 0}, {"Label3", 0},   {"Command2", 0}, {"Frame1", 0},
    {"Option1", 2}, {"Command4", 0}, {"Command5", 0}, {"Command3", 0}, {"Label20", 0},  {"Shape4", 0},
    {"Shape5", 0},  {"Shape10", 0},  {"Line1", 0},    {"Line3", 0},    {"Line2", 6},    {"Label4", 4},
    {"Label5", 4},  {"Label6", 4},   {"Label7", 7},   {"Label8", 4},   {"Label9", 5},   {"Label12", 4},
    {"Label13", 5}, {"Label10", 6},  {"Label11", 7},  {"Label17", 4},  {"Label18", 3},  {"Label19", 6},
}};

const ElementInfo& Info(Element element) { return kInfo[static_cast<std::size_t>(element)]; }

} // namespace

int ElementCount(Element element)
{
    const int count = Info(element).count;
    return count == 0 ? 1 : count;
}

bool IsArray(Element element) { return Info(element).count != 0; }

std::string ElementName(ElementId id)
{
    std::string name(Info(id.element).name);
    if (IsArray(id.element)) {
        name += '(' + std::to_string(id.index) + ')';
    }
    return name;
}

} // namespace fomiru
