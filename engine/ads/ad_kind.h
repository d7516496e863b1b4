#pragma once
#include <string_view>

namespace Loom {

enum class AdKind { Interstitial, Rewarded, Banner };

// The name written into the analytics log and shown on the test advert.
constexpr std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
    }
    return "unknown";
}

}  // namespace Loom
