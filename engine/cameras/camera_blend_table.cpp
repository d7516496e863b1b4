/*
 * Keeps blends in a flat list, searched from the front for an exact match of both names.
 */
#include "engine/cameras/camera_blend_table.h"

#include <utility>

namespace Loom {

// Replaces the blend of a pair already listed, so each pair has one entry.
void CameraBlendTable::Set(std::string from, std::string to, BlendDefinition blend) {
    for (Entry& e : _entries) {
        if (e.from == from && e.to == to) {
            e.blend = blend;
            return;
        }
    }
    _entries.push_back({std::move(from), std::move(to), blend});
}

const CameraBlendTable::Entry* CameraBlendTable::Lookup(std::string_view from, std::string_view to) const {
    for (const Entry& e : _entries)
        if (e.from == from && e.to == to) return &e;
    return nullptr;
}

BlendDefinition CameraBlendTable::Find(std::string_view from, std::string_view to) const {
    // With entries ("", "Boss") and ("Walk", ""), going from "Walk" to "Boss" takes the first.
    for (auto [f, t] :
         {std::pair{from, to}, std::pair{std::string_view{}, to}, std::pair{from, std::string_view{}}})
        if (const Entry* e = Lookup(f, t)) return e->blend;
    return defaultBlend;
}

}  // namespace Loom
