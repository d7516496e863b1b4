#pragma once
#include <vector>

#include "engine/core/math.h"

namespace Loom {
class AudioSource;
class Camera;
class GameObject;
class World;
}  // namespace Loom

namespace Pegloom::App {

// The renderer's showcase until the game exists: a pegboard with a bead heart (partly ironed, the rest
// still hinted on the board), the colour boxes below it, confetti and steam, on a soft table.
class DemoScene {
public:
    explicit DemoScene(Loom::World& world);

    Loom::Camera& MainCamera() const { return *_camera; }
    // A box whose colour inset shows a known, flat colour from straight above.
    Loom::GameObject& ReferenceBox() const { return *_referenceBox; }
    Loom::Color ReferenceColor() const { return _referenceColor; }
    int BeadCount() const { return _beads; }
    // Plays the celebration: confetti with its children, the pop and a success pulse.
    void Celebrate();

private:
    void BuildTable();
    void BuildBoard();
    void BuildBoxes();
    void BuildEffects();
    void BuildSounds();

    Loom::World& _world;
    Loom::Camera* _camera = nullptr;
    Loom::GameObject* _referenceBox = nullptr;
    Loom::GameObject* _confetti = nullptr;
    Loom::GameObject* _steam = nullptr;
    Loom::Color _referenceColor;
    std::vector<Loom::AudioSource*> _sounds;
    int _beads = 0;
};

}  // namespace Pegloom::App
