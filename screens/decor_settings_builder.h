#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/content_fault.h"
#include "levels/level_content.h"
#include "platform/scene.h"
#include "screens/decor_settings.h"

namespace Pegloom::Screens {

// The decor item templates the scene has built, by the model name a catalogue entry gives.
using DecorModels = std::map<std::string, Ref<GameObject>, std::less<>>;

// The decor catalogue of the content, once the scene has built the decor templates: each entry with the
// template of its model. Nothing when an entry names a model there is none of, with a fault of
// "decor.json" for each one added to `faults`.
std::optional<DecorSettings> BuildDecorSettings(const Levels::LevelContent& content,
                                                const DecorModels& models,
                                                std::vector<Levels::ContentFault>& faults);

}  // namespace Pegloom::Screens
