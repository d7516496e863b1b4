#include "crafting/bead_box.h"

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
