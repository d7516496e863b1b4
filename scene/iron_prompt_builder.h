#pragma once
#include "crafting/iron_prompt.h"
#include "platform/scene.h"

namespace Pegloom {

// The ironing prompt as the scene holds it: a canvas whose safe area carries, low in the view, a small
// panel with a hand and "Drag to iron". Starts hidden.
class IronPromptBuilder {
public:
    static IronPrompt& Build(Scene& scene, int sortOrder = 11);
};

}  // namespace Pegloom
