#pragma once
#include <vector>

#include "profile/wrong_bead_color.h"

namespace Pegloom::Profile {

// The wrong beads of one stage, in placement order. The tweezers stage appends to the list and takes the
// last entry back on undo, so the list itself is handed out.
class WrongStagesColors {
public:
    WrongStagesColors() = default;

    std::vector<WrongBeadColor>& WrongBeadColors() { return _wrongBeadColors; }
    const std::vector<WrongBeadColor>& WrongBeadColors() const { return _wrongBeadColors; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("_wrongBeadColors", self._wrongBeadColors);
    }

private:
    std::vector<WrongBeadColor> _wrongBeadColors;
};

}  // namespace Pegloom::Profile
