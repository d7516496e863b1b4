#pragma once
#include <cstdint>

namespace Pegloom::Profile {

// One bead placed in a colour other than the cell's own.
struct WrongBeadColor {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    // The palette index of the colour actually placed.
    std::int32_t ColorIndex = 0;

    bool operator==(const WrongBeadColor&) const = default;

    // Stored members in file order, for the profile file.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Row", self.Row);
        visit("Column", self.Column);
        visit("ColorIndex", self.ColorIndex);
    }
};

}  // namespace Pegloom::Profile
