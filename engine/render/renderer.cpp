/*
 * Keeps a list of material slots with a parallel list of flags marking which slots hold this
 * renderer's private copy, and turns the slots into queued draws. GetMaterial makes a slot
 * private; copying, resetting or assigning a different material makes it shared again. The two
 * lists must stay the same length, so whatever resizes one resizes the other. SubmitMesh derives
 * visibility and detail from the mesh's bounding sphere in the world, then adds one draw per slot.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_view.h"
#include "engine/scene/transform.h"

namespace Loom {

namespace {
const Material& DefaultMaterial() {
    static const Material m("Default", Color::Hex(0xdddddd));
    return m;
}

// How much the matrix stretches its most stretched axis, which bounds how it grows a sphere.
float MaxAxisScale(const Mat4& m) {
    float s = 0;
    for (int c = 0; c < 3; ++c) s = std::max(s, Vec3{m.At(0, c), m.At(1, c), m.At(2, c)}.SqrLength());
    return std::sqrt(s);
}
}  // namespace

Renderer::Renderer(const Renderer& o)
    : Component(o),
      castShadows(o.castShadows),
      _materials(o._materials),
      _owned(o._materials.size(), false) {}

MaterialPtr Renderer::GetMaterial(int slot) {
    if (slot < 0) return nullptr;
    auto i = static_cast<std::size_t>(slot);
    if (i >= _materials.size()) {
        _materials.resize(i + 1);
        _owned.resize(i + 1, false);
    }
    if (!_owned[i]) {
        // An empty slot gets a fresh Material here, so after this call it no longer draws with
        // DefaultMaterial().
        _materials[i] =
            _materials[i] ? std::make_shared<Material>(*_materials[i]) : std::make_shared<Material>();
        _owned[i] = true;
    }
    return _materials[i];
}

MaterialPtr Renderer::SharedMaterial(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _materials.size()) return nullptr;
    return _materials[static_cast<std::size_t>(slot)];
}

void Renderer::SetMaterial(MaterialPtr material, int slot) {
    if (slot < 0) return;
    auto i = static_cast<std::size_t>(slot);
    if (i >= _materials.size()) {
        _materials.resize(i + 1);
        _owned.resize(i + 1, false);
    }
    // Putting back the renderer's own copy keeps it its own.
    if (_materials[i] != material) _owned[i] = false;
    _materials[i] = std::move(material);
}

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) {
    std::vector<bool> owned(materials.size(), false);
    // A slot stays private only when the same pointer returns to the same place: swapping two
    // private materials leaves both shared, and the next GetMaterial copies them again.
    for (std::size_t i = 0; i < materials.size() && i < _materials.size(); ++i)
        owned[i] = _owned[i] && materials[i] == _materials[i];
    _materials = std::move(materials);
    _owned = std::move(owned);
}

void Renderer::ResetFrom(const Component& original) {
    const auto& o = static_cast<const Renderer&>(original);
    castShadows = o.castShadows;
    // Assigned in place: as many slots as the original's, which a copy has had from the start.
    _materials = o._materials;
    // A flag left set would make GetMaterial hand out the original's material as private, and a
    // tint would reach every sharer.
    _owned.assign(_materials.size(), false);
}

std::vector<MaterialPtr> Renderer::GetMaterials() {
    for (int i = 0; i < MaterialCount(); ++i) GetMaterial(i);
    return _materials;
}

void Renderer::SubmitMesh(RenderQueue& queue, const RenderView& view, const Mesh& mesh,
                          float morphWeight) const {
    if (mesh.indices.empty()) return;
    const Mat4& model = transform().LocalToWorld();
    Vec3 center;
    float radius;
    mesh.BoundingSphere(center, radius);
    center = model.MultiplyPoint(center);
    // Scales of 1, 2 and 3 turn a radius of 0.5 into 1.5, so the sphere still encloses the
    // stretched mesh.
    radius *= MaxAxisScale(model);
    // Unseen draws still go to the queue: their shadows may fall in view, and they widen the shadow map.
    bool seen = view.volume.Sees(center, radius);
    const Mesh& drawn = mesh.ForPixels(view.volume.PixelsAcross(center, radius));
    float depth = view.DepthOf(transform().Position());
    int parts = drawn.SubMeshCount();
    // A renderer without slots still draws once, with the default material.
    std::size_t slots = _materials.empty() ? 1 : _materials.size();
    for (std::size_t i = 0; i < slots; ++i) {
        const Material& m = (i < _materials.size() && _materials[i]) ? *_materials[i] : DefaultMaterial();
        // Three slots on a two-part mesh draw parts 0, 1 and 1.
        int part = std::min(static_cast<int>(i), parts - 1);
        queue.Add(drawn, part, m, model, m.GetColor(), morphWeight, depth, castShadows, seen, &mesh);
    }
}

}  // namespace Loom
