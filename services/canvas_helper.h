#pragma once
#include <vector>

#include "platform/events.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace Pegloom {

// Keeps a canvas's content inside the screen's safe area: the canvas's direct child named "SafeArea"
// is stretched by its anchors over exactly the safe area. All helpers of a world share one snapshot of
// the screen; the first one created watches it every frame and re-fits all of them when the safe area
// changes. What would be static state lives per world, so test worlds never see each other's helpers.
class CanvasHelper : public ComponentOf<CanvasHelper> {
public:
    // Raised when the orientation (on mobile) or the resolution has changed; the game attaches nothing.
    static Event<>& OnResolutionOrOrientationChanged(World& world);

    void ApplySafeArea();

    Pegloom::Canvas* GetCanvas() const { return canvas.Get(); }
    RectTransform* GetSafeAreaTransform() const { return safeAreaTransform.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Remap(const CloneMap& map) override;

private:
    struct Shared {
        std::vector<Ref<CanvasHelper>> helpers;  // live helpers in the order they were created
        Event<> onResolutionOrOrientationChanged;
        bool screenChangeVarsInitialized = false;
        Orientation lastOrientation = Orientation::Landscape;
        Vec2 lastResolution{0, 0};
        Rect lastSafeArea{};
    };
    static Shared& SharedOf(World& world);
    static void OrientationChanged(World& world);
    static void SafeAreaChanged(World& world);
    static void ResolutionChanged(World& world);

    Ref<Pegloom::Canvas> canvas;
    Ref<RectTransform> safeAreaTransform;
};

}  // namespace Pegloom
