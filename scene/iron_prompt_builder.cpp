/*
 * Builds the ironing prompt from the outside in: canvas, safe area, prompt, then the panel and
 * hand, and returns the component that is given the hand.
 */
#include "scene/iron_prompt_builder.h"

#include "scene/ui_parts.h"
#include "services/canvas_helper.h"
#include "services/ui_icons.h"

namespace Pegloom {

IronPrompt& IronPromptBuilder::Build(Scene& scene, int sortOrder) {
    UiSystem& ui = UiSystem::Of(scene.world());
    // The icons go into the shared atlas first, because the hand image is taken from it below.
    UiIcons::AddTo(*ui.Sprites());
    const SpriteAtlas& atlas = *ui.Sprites();

    GameObject& canvasObject = scene.CreateObject("Iron Prompt Canvas");
    canvasObject.AddComponent<Canvas>().SetSortOrder(sortOrder);
    RectTransform& safeArea = RectTransform::Create(scene, "SafeArea", &canvasObject.transform());
    canvasObject.AddComponent<CanvasHelper>();
    RectTransform& prompt = RectTransform::Create(scene, "Iron Prompt", &safeArea.transform());

    // Low in the view, where the thumb is: the beads above it stay in sight.
    RectTransform& panel =
        MakeRect(scene, "Panel", prompt.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {620, 130});
    // The panel takes no raycasts, so a drag that starts over it is not caught by it.
    ShadedPanel(scene, atlas, panel.transform(), Color::Hex(0xfff7fb), Color(0.35f, 0.2f, 0.3f, 0.18f), 8)
        .SetRaycastTarget(false);
    BoldLabel(MakeRect(scene, "Text", panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}), ui,
              IronPrompt::kText, 60, Color::Hex(0xe0447c));
    // The panel spans 90 to 220 from the bottom, so the hand at 250 sits 30 above it.
    RectTransform& hand =
        MakeRect(scene, "Hand", prompt.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {170, 170});
    IconImage(hand, atlas, UiIcons::kHand);
    return prompt.gameObject().AddComponent<IronPrompt>(&hand);
}

}  // namespace Pegloom
