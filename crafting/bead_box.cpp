#include "crafting/bead_box.h"

#include <cmath>
#include <limits>

#include "platform/frame_loop.h"

namespace Pegloom {

void BeadBox::Init(const MaterialPtr& material, std::optional<Common::BeadSymbol> symbol) {
    TweenManager& tweens = world().tweens();
    Vec3 scale = transform().LocalScale();
    _sequence = tweens.NewSequence();
    _sequence->Append(tweens.Scale(transform(), scale * kPunchScale, kPunchHalfTime));
    _sequence->Append(tweens.Scale(transform(), scale, kPunchHalfTime));
    _sequence->SetEase(Ease::OutQuad);
    _sequence->SetAutoKill(false);
    _sequence->Complete();

    _mainCamera = Camera::Main(world().scene());

    if (auto* renderer = gameObject().GetComponentInChildren<MeshRenderer>(true)) {
        MaterialPtr own = renderer->MaterialCount() > 0 ? renderer->SharedMaterial(0) : nullptr;
        renderer->SetMaterials({own, material});
    }
    _collider = gameObject().GetComponentInChildren<Collider>(true);
    if (Transform* badge = transform().Find("Badge"))
        if (auto* renderer = badge->gameObject().GetComponent<MeshRenderer>())
            renderer->SetMaterial(material);
    if (SymbolMark* mark = Mark(); mark && symbol && material) mark->Show(*symbol, material->GetColor());
    _hitArea = transform().Find(kHitAreaName);
    _restScale = scale.x;
}

// The punch grows the box, but not its hit area: a grown one would reach into its neighbours' shares and
// take a quick tap meant for them. After the tweens, so every box's next test sees the areas at rest.
void BeadBox::OnLateUpdate() {
    Transform* area = _hitArea.Get();
    float scale = transform().LocalScale().x;
    if (!area || scale <= 0) return;
    float keep = _restScale / scale;
    if (std::fabs(area->LocalScale().x - keep) > 1e-6f) area->SetLocalScale({keep, keep, keep});
}

void BeadBox::FitHitArea(Quat localRotation, Vec3 size) {
    Transform* area = transform().Find(kHitAreaName);
    auto* collider = area ? area->gameObject().GetComponent<BoxCollider>() : nullptr;
    if (!collider) return;
    area->SetLocalRotation(localRotation);
    collider->SetSize(size);
    // Its face towards the camera goes through the box's centre, where the row was measured.
    collider->SetCenter({0, 0, size.z * 0.5f});
}

SymbolMark* BeadBox::Mark() const {
    return gameObject().GetComponentInChildren<SymbolMark>(true);
}

void BeadBox::OnUpdate() {
    if (!OnBoxHit.HasListeners() || IsPunching() || !world().input().PointerHeld()) return;
    Camera* camera = _mainCamera.Get();
    Collider* own = _collider.Get();
    if (!camera || !own) return;
    RaycastHit hit;
    // Solids only: an undone bead's trigger, wider than a box, flies back over it and would take the tap.
    if (!PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(world().input().PointerPosition()), hit,
                                           std::numeric_limits<float>::infinity(), false))
        return;
    if (hit.collider != own) return;
    OnBoxHit.Raise();
    _sequence->Restart();
}

}  // namespace Pegloom
