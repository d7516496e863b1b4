#pragma once
#include <cstdint>
#include <string>

namespace Loom {

// What a rewarded advert grants, as the mediation SDK reports it.
struct AdReward {
    std::string label;
    std::int32_t amount = 0;
    bool operator==(const AdReward&) const = default;
};

}  // namespace Loom
