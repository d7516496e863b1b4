#pragma once
#include <string>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "scene/furniture/furniture_pose.h"

namespace Pegloom {

// What every piece of furniture is made with: parts of primitives under its root, soft painted materials,
// and the overview that frames it.
class FurnitureKit {
public:
    // Portrait phones.
    static constexpr float kAspect = 9.0f / 16.0f;
    // Of the view's half width and height, what the framed furniture may fill.
    static constexpr float kFill = 0.88f;
    static constexpr float kPi = 180 * kDeg2Rad;

    FurnitureKit(Scene& scene, Transform& root) : _scene(scene), _root(root) {}

    Transform& Root() const { return _root; }
    // A drawn part at a pose under `under` (the root when null).
    MeshRenderer& Part(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                       Quat rotation = Quat::Identity(), Transform* under = nullptr);
    // The same, stretched: a sphere made an egg, a round shape made oval.
    MeshRenderer& Scaled(const std::string& name, MeshPtr mesh, MaterialPtr material, Vec3 position,
                         Vec3 scale, Quat rotation = Quat::Identity(), Transform* under = nullptr);
    // An empty object to hang parts on.
    GameObject& Group(const std::string& name, Vec3 position, Quat rotation = Quat::Identity(),
                      Transform* under = nullptr);

    // A matte or glossy paint; furniture is mostly soft, so the default sheen is low.
    static MaterialPtr Paint(const std::string& name, Color color, float smoothness = 0.25f);
    // A printed surface: wallpaper, a rug, a cutting mat.
    static MaterialPtr Textured(const std::string& name, TexturePtr texture, float smoothness);
    // A pane that lets most light through.
    static MaterialPtr Glass(const std::string& name, Color tint, float opacity);

    // The camera that looks along +z, tilted down by `pitch` degrees, and fits the box [min, max] of the
    // furniture's frame in a portrait view.
    static OverviewPose Frame(Vec3 min, Vec3 max, float pitch, float fieldOfView);

private:
    Scene& _scene;
    Transform& _root;
};

}  // namespace Pegloom
