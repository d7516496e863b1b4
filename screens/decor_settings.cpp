/*
 * Finds catalogue items by scanning from the front; the pointer returned lies inside the
 * catalogue's own vector and must not outlive it.
 */
#include "screens/decor_settings.h"

#include <utility>

namespace Pegloom::Screens {

DecorSettings::DecorSettings(std::vector<DecorItemConfig> decorItemConfigs)
    : _decorItemConfigs(std::move(decorItemConfigs)) {}

const DecorItemConfig* DecorSettings::GetDecorItemConfig(std::string_view decorName) const {
    for (const DecorItemConfig& item : _decorItemConfigs)
        if (item.DecorName() == decorName) return &item;
    return nullptr;
}

}  // namespace Pegloom::Screens
