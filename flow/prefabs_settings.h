#pragma once
#include <vector>

#include "flow/skin_prefab.h"
#include "platform/container.h"
#include "platform/scene.h"
#include "profile/i_profile_provider.h"

namespace Pegloom {

// The tool skins and the coin template. Hands out the template of each tool in the skin the player
// should see: the last collected skin in authored order, or entry 0 (the default) when none is collected.
// Asked anew every time a tool is created, so a skin collected meanwhile shows on the next tool.
class PrefabsSettings {
public:
    PrefabsSettings() = default;
    PrefabsSettings(std::vector<Ref<SkinPrefab>> tweezersSkins, std::vector<Ref<SkinPrefab>> ironSkins,
                    Ref<GameObject> coinPrefab)
        : _tweezersSkins(std::move(tweezersSkins)),
          _ironSkins(std::move(ironSkins)),
          _coinPrefab(std::move(coinPrefab)) {}

    void Inject(Container& container);
    void Inject(Profile::IProfileProvider& profileProvider) { _profileProvider = &profileProvider; }

    GameObject* CoinPrefab() const { return _coinPrefab.Get(); }
    // Null only when the skin list is empty, which no content may author.
    GameObject* TweezersPrefab() const { return Choose(_tweezersSkins); }
    GameObject* IronPrefab() const { return Choose(_ironSkins); }

    const std::vector<Ref<SkinPrefab>>& TweezersSkins() const { return _tweezersSkins; }
    const std::vector<Ref<SkinPrefab>>& IronSkins() const { return _ironSkins; }

private:
    GameObject* Choose(const std::vector<Ref<SkinPrefab>>& skins) const;

    Profile::IProfileProvider* _profileProvider = nullptr;
    std::vector<Ref<SkinPrefab>> _tweezersSkins;
    std::vector<Ref<SkinPrefab>> _ironSkins;
    Ref<GameObject> _coinPrefab;
};

}  // namespace Pegloom
