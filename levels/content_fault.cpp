/*
 * Builds the readable form of a fault from whichever parts of its location are known, joined so
 * that no separator is left dangling.
 */
#include "levels/content_fault.h"

namespace Pegloom::Levels {

std::string ContentFault::ToString() const {
    std::string place;
    // The separator goes in only before a second or later part.
    auto add = [&place](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
    if (!level.empty()) add("level \"" + level + "\"");
    if (!entry.empty()) add("entry \"" + entry + "\"");
    if (stage >= 0) add("stage " + std::to_string(stage));
    if (row >= 0) add("row " + std::to_string(row));
    if (column >= 0) add("column " + std::to_string(column));
    std::string text = file;
    if (!place.empty()) text += (text.empty() ? "" : ": ") + place;
    // With neither file nor place the message stands alone, without a leading colon.
    return text.empty() ? message : text + ": " + message;
}

}  // namespace Pegloom::Levels
