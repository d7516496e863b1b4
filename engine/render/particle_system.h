#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Loom {

struct ParticleSettings {
    float duration = 1;  // seconds of emission per cycle
    bool looping = false;
    float startDelay = 0;
    int burst = 0;   // particles at the start of each cycle
    float rate = 0;  // particles per second while emitting
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float sizeMin = 0.1f, sizeMax = 0.1f;
    float endSize = 1;     // size at the end of life as a multiple of the start size
    float coneAngle = 25;  // spread around the object's up axis, degrees; 180 sprays all round
    float radius = 0;      // particles start anywhere on a disc this wide around the object
    Vec3 gravity{0, -9.8f, 0};
    float drag = 0;                    // fraction of speed lost per second
    float spinMin = 0, spinMax = 0;    // degrees per second
    bool billboard = true;             // face the camera; otherwise tumble freely (confetti)
    Vec2 aspect{1, 1};                 // width and height of a particle relative to its size
    float fadeIn = 0, fadeOut = 0.3f;  // fractions of a particle's life
    std::vector<Color> colors = std::vector<Color>(1, Color::White());  // picked at random per particle
    int maxParticles = 256;
    std::uint32_t seed = 1;
};

// A particle effect simulated in world space on scaled game time and drawn as instanced quads (or a mesh
// of choice) with slot 0's material. Effects nest: Play and Stop reach the effects on child objects.
class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings s);
    ParticleSystem(const ParticleSystem& o);

    ParticleSettings settings;
    MeshPtr mesh;  // a unit quad when empty

    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Emitting now (or waiting out its start delay).
    bool IsPlaying() const { return _playing; }
    // Emitting or with particles still alive, here or, when asked, in a child effect.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void OnCreate() override;
    void OnUpdate() override;
    void Simulate(float delta);
    void Submit(RenderQueue& queue, const RenderView& view) const override;

private:
    struct Particle {
        Vec3 position, velocity;
        Quat rotation;
        Vec3 spinAxis;
        float spin, angle;
        float age, life, size;
        Color color;
    };
    float Random01();
    float Range(float lo, float hi) { return lo + (hi - lo) * Random01(); }
    void Emit(int count);
    template <class F>
    void ForEachEffect(bool withChildren, F&& f);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _clock = 0;  // time since Play, start delay included
    float _emitDebt = 0;
    bool _burstDone = false;
    std::uint32_t _random = 1;
};

}  // namespace Loom
