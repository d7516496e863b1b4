/*
 * Turns the reward entries of the content into catalogue items by looking up the levels and skins
 * they name. Lookups that fail add a fault and the walk goes on, so one run reports the problems
 * of the whole list; the catalogue is handed out only if there were none.
 */
#include "screens/reward_settings_builder.h"

#include <string>
#include <utility>

#include "content_reading/content_reader.h"
#include "levels/level_content_loader.h"

namespace Pegloom::Screens {

using ContentReading::ContentReader;

namespace {

// The template of the skin won under `name`, or empty with a fault saying why there is none.
Ref<GameObject> FindRewardSkin(const PrefabsSettings& prefabs, const std::string& name,
                               ContentReader& reader) {
    // Collects the names for the fault at the end, which is reached only after both lists have
    // been walked in full.
    std::string winnable;
    // Tweezers are searched before irons, and the first skin with the name decides.
    for (const auto* skins : {&prefabs.TweezersSkins(), &prefabs.IronSkins()})
        for (std::size_t i = 0; i < skins->size(); ++i) {
            const Pegloom::SkinPrefab* skin = (*skins)[i].Get();
            if (!skin) continue;
            if (skin->SkinName() == name && i == 0) {
                reader.Fault("skin \"" + name + "\" is a tool's default, which every player has");
                return nullptr;
            }
            if (skin->SkinName() == name) return &skin->gameObject();
            // Entry 0 is left out, as a default cannot be won.
            if (i > 0) winnable += (winnable.empty() ? "" : ", ") + skin->SkinName();
        }
    reader.Fault("no tool has a skin \"" + name + "\"; the skins to win are " + winnable);
    return nullptr;
}

std::shared_ptr<const Levels::Config::LevelConfig> FindLevel(const Levels::LevelContent& content,
                                                             const std::string& name, const char* key,
                                                             ContentReader& reader) {
    auto level = content.FindSharedLevel(name);
    if (!level) reader.Fault(std::string(key) + " \"" + name + "\" is not the name of a level");
    return level;
}

}  // namespace

std::optional<RewardSettings> BuildRewardSettings(const Levels::LevelContent& content,
                                                  const PrefabsSettings& prefabs,
                                                  std::vector<Levels::ContentFault>& faults) {
    ContentReader reader(Levels::LevelContentLoader::kRewardsFile, faults);
    // Faults are counted from here, so that only those added by this run fail it.
    std::size_t faultsBefore = reader.FaultCount();
    std::vector<RewardItemConfig> items;
    // Items keep the order of the entries, which is the order of preference when an offer is
    // chosen.
    for (const Levels::LevelContent::RewardEntry& entry : content.Rewards()) {
        reader.InEntry(entry.reward);
        // The outcome is not tested until the reward has been looked up too: an entry wrong in
        // both names gets two faults.
        auto after = FindLevel(content, entry.showAfterLevel, "showAfterLevel", reader);
        if (entry.type == RewardType::Level) {
            auto level = FindLevel(content, entry.reward, "level", reader);
            if (after && level) items.push_back(RewardItemConfig::ForLevel(after, level, entry.background));
        } else {
            Ref<GameObject> skin = FindRewardSkin(prefabs, entry.reward, reader);
            if (after && skin) items.push_back(RewardItemConfig::ForSkin(after, skin, entry.background));
        }
    }
    // One bad entry withholds the whole catalogue, not just its own item.
    if (reader.FaultCount() != faultsBefore) return std::nullopt;
    return RewardSettings(std::move(items));
}

}  // namespace Pegloom::Screens
