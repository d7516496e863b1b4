/*
 * Builds a failure message by appending the parts in order, numbers in decimal, to one string.
 */
#include "engine/nrbf/reason.h"

namespace Loom::Nrbf {

std::string JoinReason(std::initializer_list<ReasonPart> parts) {
    std::string out;
    for (const ReasonPart& p : parts) {
        if (p.isNumber)
            out += std::to_string(p.number);
        else
            out += p.text;
    }
    return out;
}

}  // namespace Loom::Nrbf
