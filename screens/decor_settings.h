#pragma once
#include <string_view>
#include <vector>

#include "screens/decor_item_config.h"

namespace Pegloom::Screens {

// The decor catalogue, in the order the items are offered and so bought: one at a time, the first the
// player does not own yet, whatever its collection or price.
class DecorSettings {
public:
    DecorSettings() = default;
    explicit DecorSettings(std::vector<DecorItemConfig> decorItemConfigs);

    const std::vector<DecorItemConfig>& DecorItemConfigs() const { return _decorItemConfigs; }

    // The first entry named exactly `decorName`; none (nullptr) when no entry is.
    const DecorItemConfig* GetDecorItemConfig(std::string_view decorName) const;

private:
    std::vector<DecorItemConfig> _decorItemConfigs;
};

}  // namespace Pegloom::Screens
