#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/cameras/camera_blend.h"

namespace Loom {

// Blends per pair of virtual cameras, named by their objects' names. An empty name stands for any camera.
// The closest match wins: (from, to), then (any, to), then (from, any), then the default.
class CameraBlendTable {
public:
    BlendDefinition defaultBlend;

    void Set(std::string from, std::string to, BlendDefinition blend);
    BlendDefinition Find(std::string_view from, std::string_view to) const;

private:
    struct Entry {
        std::string from, to;
        BlendDefinition blend;
    };
    const Entry* Lookup(std::string_view from, std::string_view to) const;
    std::vector<Entry> _entries;
};

}  // namespace Loom
