/*
 * Builds small object trees whose particle systems are filled from settings written out here. Each
 * function makes a root, adds its effect and, for confetti, hangs two more effects beneath it.
 * Nothing plays yet: the caller starts the tree with Play on the root's system, which reaches the
 * children.
 */
#include "engine/render/particle_effects.h"

#include "engine/render/primitives.h"
#include "engine/render/texture.h"

namespace Loom::ParticleEffects {

namespace {

// A parent wins over asTemplate: with one given, an ordinary child object is made.
GameObject& NewObject(Scene& scene, const char* name, Transform* parent, bool asTemplate) {
    if (asTemplate && !parent) return scene.CreateTemplate(name);
    return scene.CreateObject(name, parent);
}

// Made on the first call, then shared by every effect that uses it.
const TexturePtr& SoftDot() {
    static const TexturePtr dot = Texture::SoftCircle(64);
    return dot;
}

const TexturePtr& Spark() {
    static const TexturePtr spark = Texture::SoftCircle(32, 0.35f);
    return spark;
}

// Needs a system that has a material, which the ParticleSystem constructor provides.
void UseTexture(ParticleSystem& p, const TexturePtr& texture) {
    MaterialPtr m = p.GetMaterial();
    m->SetTexture(texture);
    m->SetTransparent(true);
}

}  // namespace

GameObject& ConfettiBurst(Scene& scene, Transform* parent, bool asTemplate) {
    GameObject& root = NewObject(scene, "Confetti", parent, asTemplate);
    ParticleSettings paper;
    // With no rate set, only the burst emits, so the duration just decides how long the effect
    // counts as playing.
    paper.duration = 0.2f;
    paper.burst = 90;
    paper.lifetimeMin = 1.6f;
    paper.lifetimeMax = 2.4f;
    paper.speedMin = 5;
    paper.speedMax = 9;
    paper.sizeMin = 0.28f;
    paper.sizeMax = 0.42f;
    paper.coneAngle = 35;
    paper.gravity = {0, -6, 0};
    paper.drag = 1.6f;
    paper.spinMin = 200;
    paper.spinMax = 600;
    // Without billboarding, each piece turns about its own random axis; the aspect below makes it
    // an oblong.
    paper.billboard = false;
    paper.aspect = {1, 0.55f};
    paper.fadeOut = 0.25f;
    paper.colors = {Color::Hex(0xff8fab), Color::Hex(0xffd166), Color::Hex(0x8ecae6),
                    Color::Hex(0xb5e48c), Color::Hex(0xcdb4db), Color::Hex(0xffffff)};
    // Room for one burst of 90 and a little more: replaying while all 90 are alive adds only 30.
    paper.maxParticles = 120;
    // The generator is seeded when the component is built, so this has to be set before
    // AddComponent.
    paper.seed = 17;
    root.AddComponent<ParticleSystem>(paper);

    ParticleSettings sparks;
    sparks.duration = 0.3f;
    sparks.burst = 40;
    sparks.lifetimeMin = 0.5f;
    sparks.lifetimeMax = 0.9f;
    sparks.speedMin = 3;
    sparks.speedMax = 7;
    sparks.sizeMin = 0.12f;
    sparks.sizeMax = 0.22f;
    sparks.endSize = 0.2f;
    sparks.coneAngle = 70;
    sparks.gravity = {0, -2, 0};
    sparks.drag = 2;
    sparks.colors = {Color::Hex(0xfff3b0), Color::Hex(0xffffff)};
    sparks.seed = 29;
    // Parented to the root so that playing or stopping the root carries to it.
    GameObject& glitter = scene.CreateObject("Sparks", &root.transform());
    UseTexture(glitter.AddComponent<ParticleSystem>(sparks), Spark());

    ParticleSettings puff;
    puff.duration = 0.1f;
    puff.burst = 10;
    puff.lifetimeMin = 0.5f;
    puff.lifetimeMax = 0.7f;
    puff.speedMin = 0.5f;
    puff.speedMax = 1.5f;
    puff.sizeMin = 0.8f;
    puff.sizeMax = 1.2f;
    puff.endSize = 2.2f;
    // At 180 degrees the cone opens to the full sphere, so the puff spreads in all directions.
    puff.coneAngle = 180;
    puff.gravity = {};
    // Fading starts after a fifth of each life, while the puff is still growing.
    puff.fadeOut = 0.8f;
    puff.colors = {Color(1, 1, 1, 0.5f)};
    puff.seed = 31;
    GameObject& cloud = scene.CreateObject("Puff", &root.transform());
    UseTexture(cloud.AddComponent<ParticleSystem>(puff), SoftDot());
    return root;
}

GameObject& Steam(Scene& scene, Transform* parent, bool asTemplate) {
    GameObject& root = NewObject(scene, "Steam", parent, asTemplate);
    ParticleSettings s;
    s.duration = 1.5f;
    s.looping = false;
    // 26 a second for 1.5 seconds makes about 39 particles, under the cap of 64.
    s.rate = 26;
    s.lifetimeMin = 0.9f;
    s.lifetimeMax = 1.4f;
    s.speedMin = 0.8f;
    s.speedMax = 1.6f;
    s.sizeMin = 0.35f;
    s.sizeMax = 0.6f;
    s.endSize = 3.0f;
    s.coneAngle = 18;
    s.radius = 0.3f;
    // Upward, so the steam keeps rising while drag slows it.
    s.gravity = {0, 0.6f, 0};
    s.drag = 0.8f;
    s.spinMin = 10;
    s.spinMax = 40;
    s.fadeIn = 0.15f;
    // With the fade in above, a puff is at full strength only from 15% to 40% of its life.
    s.fadeOut = 0.6f;
    s.colors = {Color(1, 1, 1, 0.55f)};
    s.maxParticles = 64;
    s.seed = 41;
    UseTexture(root.AddComponent<ParticleSystem>(s), SoftDot());
    return root;
}

}  // namespace Loom::ParticleEffects
