/*
 * Picks a tool's template by checking a list of skins against the rewards in the profile.
 */
#include "flow/prefabs_settings.h"

namespace Pegloom {

void PrefabsSettings::Inject(Container& container) {
    Inject(container.Resolve<Profile::IProfileProvider>());
}

GameObject* PrefabsSettings::Choose(const std::vector<Ref<SkinPrefab>>& skins) const {
    if (skins.empty()) return nullptr;
    SkinPrefab* chosen = skins.front().Get();
    // Runs to the end: with skins 1 and 2 both collected, 2 replaces 1. Without a provider, entry
    // 0 stays.
    if (_profileProvider)
        for (const Ref<SkinPrefab>& skin : skins)
            if (skin && _profileProvider->HasReward(skin->SkinName())) chosen = skin.Get();
    return chosen ? &chosen->gameObject() : nullptr;
}

}  // namespace Pegloom
