/*
 * Each helper joins a list kept per world, fits its own safe-area child once when created, and
 * from then on leaves the watching to whichever helper stands at the front of that list. The front
 * helper compares the live screen with the shared snapshot every frame. A new safe area re-anchors
 * the listed helpers, while a new orientation or resolution updates the snapshot and raises the
 * event without re-fitting.
 */
#include "services/canvas_helper.h"

#include <algorithm>

namespace Pegloom {

namespace {
Vec2 ScreenResolution(const Screen& s) {
    return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}
}  // namespace

CanvasHelper::Shared& CanvasHelper::SharedOf(World& world) {
    return world.Subsystem<Shared>();
}

Event<>& CanvasHelper::OnResolutionOrOrientationChanged(World& world) {
    return SharedOf(world).onResolutionOrOrientationChanged;
}

void CanvasHelper::OnCreate() {
    Shared& shared = SharedOf(world());
    // Running twice on the same helper must not list it twice.
    if (std::find(shared.helpers.begin(), shared.helpers.end(), Ref<CanvasHelper>(this)) ==
        shared.helpers.end())
        shared.helpers.emplace_back(this);
    canvas = gameObject().GetComponent<Pegloom::Canvas>();
    safeAreaTransform = nullptr;
    if (Transform* child = transform().Find("SafeArea"))
        safeAreaTransform = child->gameObject().GetComponent<RectTransform>();
    // The first helper in the world takes the snapshot, so the first update has real values to
    // compare with and does not report a change against the defaults.
    if (!shared.screenChangeVarsInitialized) {
        const Screen& screen = world().screen();
        shared.lastOrientation = screen.GetOrientation();
        shared.lastResolution = ScreenResolution(screen);
        shared.lastSafeArea = screen.SafeArea();
        shared.screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    auto& helpers = SharedOf(world()).helpers;
    // Entries whose helper is already gone are dropped along with this one. If this was the front
    // helper, the next in line becomes the watcher.
    std::erase_if(helpers, [this](const Ref<CanvasHelper>& h) { return h.Raw() == this || !h; });
}

void CanvasHelper::Remap(const CloneMap& map) {
    map.Remap(canvas);
    map.Remap(safeAreaTransform);
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform) return;
    Vec2 pixels = canvas ? canvas->PixelSize() : ScreenResolution(world().screen());
    // A zero-sized screen (a window being minimised) would give anchors of infinity.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    Rect safe = world().screen().SafeArea();
    // Anchors are fractions of the parent. On a 1000 x 2000 canvas, a safe area at (0, 100) sized
    // 1000 x 1800 gives anchors (0, 0.05) and (1, 0.95).
    Vec2 anchorMin{safe.x / pixels.x, safe.y / pixels.y};
    Vec2 anchorMax{(safe.x + safe.width) / pixels.x, (safe.y + safe.height) / pixels.y};
    safeAreaTransform->SetAnchorMin(anchorMin);
    safeAreaTransform->SetAnchorMax(anchorMax);
}

void CanvasHelper::OnUpdate() {
    Shared& shared = SharedOf(world());
    if (shared.helpers.empty() || shared.helpers.front().Get() != this) return;
    const Screen& screen = world().screen();
    if (screen.IsMobile() && screen.GetOrientation() != shared.lastOrientation) OrientationChanged(world());
    if (screen.SafeArea() != shared.lastSafeArea) SafeAreaChanged(world());
    if (ScreenResolution(screen) != shared.lastResolution) ResolutionChanged(world());
}

void CanvasHelper::OrientationChanged(World& world) {
    Shared& shared = SharedOf(world);
    shared.lastOrientation = world.screen().GetOrientation();
    // Rotation usually swaps width and height as well. Storing the resolution here keeps the later
    // check in the same OnUpdate from raising the event a second time.
    shared.lastResolution = ScreenResolution(world.screen());
    shared.onResolutionOrOrientationChanged.Raise();
}

void CanvasHelper::SafeAreaChanged(World& world) {
    Shared& shared = SharedOf(world);
    shared.lastSafeArea = world.screen().SafeArea();
    // A copy: a re-fit may create or destroy helpers.
    std::vector<Ref<CanvasHelper>> helpers = shared.helpers;
    for (auto& h : helpers)
        if (h) h->ApplySafeArea();
}

void CanvasHelper::ResolutionChanged(World& world) {
    Shared& shared = SharedOf(world);
    shared.lastResolution = ScreenResolution(world.screen());
    shared.onResolutionOrOrientationChanged.Raise();
}

}  // namespace Pegloom
