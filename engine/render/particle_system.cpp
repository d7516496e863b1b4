/*
 * Simulates particles in world space and queues one quad or chosen mesh for each. OnUpdate passes
 * the frame's time to Simulate, which first ages and moves the live particles and then, while
 * playing, emits the burst and the steady flow through Emit. Submit works out size, fade and
 * facing from age without changing any particle. Play and Stop only set the emission state, apart
 * from Stop's optional clearing.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/world.h"
#include "engine/render/primitives.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_view.h"
#include "engine/scene/game_object.h"

namespace Loom {

namespace {
const MeshPtr& UnitQuad() {
    static const MeshPtr quad = Primitives::Quad(1, 1);
    return quad;
}
}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

// The | 1 keeps the generator off zero, where it would stay for good; it also makes seeds 16 and
// 17 give the same sequence. The seed is read from settings because s has been moved from.
ParticleSystem::ParticleSystem(ParticleSettings s) : settings(std::move(s)), _random(settings.seed | 1) {
    auto m = MakeMaterial("Particle", Color::White());
    m->SetUnlit(true);
    // Tumbling particles show their backs, which would otherwise be culled.
    m->SetDoubleSided(true);
    SetMaterial(std::move(m));
}

// A copy takes the settings, not the particles in flight.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf(o), settings(o.settings), mesh(o.mesh), _random(o.settings.seed | 1) {}

void ParticleSystem::OnCreate() {
    // The max keeps a negative limit from turning into a huge unsigned size.
    _particles.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
}

// A xorshift step. The low 24 bits over 2^24 fit a float exactly, so the result can be 0 but never
// 1.
float ParticleSystem::Random01() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random & 0xffffff) / 16777216.0f;
}

template <class F>
void ParticleSystem::ForEachEffect(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(*p);
}

// Restarts emission but leaves particles in flight and the random state alone, so a replay does
// not repeat the first run.
void ParticleSystem::Play(bool withChildren) {
    ForEachEffect(withChildren, [](ParticleSystem& p) {
        p._playing = true;
        p._clock = 0;
        p._emitDebt = 0;
        p._burstDone = false;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachEffect(withChildren, [clear](ParticleSystem& p) {
        p._playing = false;
        if (clear) p._particles.clear();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Its own state is checked first, which often saves the walk through the children.
    if (_playing || !_particles.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all)
        if (p->_playing || !p->_particles.empty()) return true;
    return false;
}

// Positions and velocities are fixed in world space here, so moving the object later does not drag
// particles along. Emission past maxParticles is dropped, not postponed.
void ParticleSystem::Emit(int count) {
    const ParticleSettings& s = settings;
    Vec3 origin = transform().Position();
    Quat rot = transform().Rotation();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < s.maxParticles; ++i) {
        // A direction inside the cone around up, spread evenly over the cap's area.
        float cosMax = std::cos(std::clamp(s.coneAngle, 0.0f, 180.0f) * kDeg2Rad);
        // A 60 degree cone has cosMax 0.5; a draw of 0.5 then gives cosT 0.75, about 41 degrees
        // from the axis.
        float cosT = Lerp(1.0f, cosMax, Random01());
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = Random01() * 2 * kPi;
        Vec3 dir{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
        // The square root spreads starts evenly over the disc; without it they would crowd the
        // centre.
        float r = s.radius * std::sqrt(Random01());
        float rp = Random01() * 2 * kPi;
        Particle p;
        p.position = origin + rot * Vec3{r * std::cos(rp), 0, r * std::sin(rp)};
        p.velocity = rot * dir * Range(s.speedMin, s.speedMax);
        p.rotation = Quat::Euler(Range(0, 360), Range(0, 360), Range(0, 360));
        p.spinAxis = Vec3{Range(-1, 1), Range(-1, 1), Range(-1, 1)}.Normalized();
        if (p.spinAxis.SqrLength() == 0) p.spinAxis = Vec3::Up();
        p.spin = Range(s.spinMin, s.spinMax) * (Random01() < 0.5f ? -1.0f : 1.0f);
        p.angle = Range(0, 360);
        p.age = 0;
        // The floor keeps age / life in Submit from dividing by zero.
        p.life = std::max(0.01f, Range(s.lifetimeMin, s.lifetimeMax));
        p.size = Range(s.sizeMin, s.sizeMax);
        // With 6 colours a draw of 0.5 picks index 3; the min guards against the product rounding
        // up to 6.
        p.color = s.colors.empty()
                      ? Color::White()
                      : s.colors[std::min(s.colors.size() - 1,
                                          static_cast<std::size_t>(Random01() * s.colors.size()))];
        _particles.push_back(p);
    }
}

void ParticleSystem::OnUpdate() {
    Simulate(world().time().Delta());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const ParticleSettings& s = settings;
    // Age and move what is in flight; the dead are swapped out (order does not matter).
    float keep = std::max(0.0f, 1 - s.drag * dt);
    // i stays put after a removal, because the particle moved into the slot has not been aged yet.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // keep is floored at 0, so a long step under strong drag stops a particle instead of
        // reversing it. With drag 2 and a step of 0.1 it is 0.8.
        p.velocity = (p.velocity + s.gravity * dt) * keep;
        p.position += p.velocity * dt;
        if (!s.billboard && p.spin != 0) p.rotation = Quat::AngleAxis(p.spin * dt, p.spinAxis) * p.rotation;
        p.angle += p.spin * dt;
        ++i;
    }
    // Checked only after the loop, so particles in flight finish their lives once emission has
    // stopped.
    if (!_playing) return;
    _clock += dt;
    float t = _clock - s.startDelay;
    if (t < 0) return;
    // Comes before the duration test, so a step longer than the whole effect still gives its
    // burst.
    if (!_burstDone) {
        _burstDone = true;
        Emit(s.burst);
    }
    if (t > s.duration) {
        if (!s.looping) {
            _playing = false;
            return;
        }
        // Subtracting keeps the overshoot, and the start delay applies only once: with delay 0.5,
        // duration 1 and clock 1.6, the clock becomes 0.6, which is 0.1 into the next cycle. Its
        // burst follows on the next step.
        _clock -= s.duration;
        _burstDone = false;
    }
    // Carries fractions between steps: at 26 a second and 60 steps a second the debt runs 0.43,
    // 0.87, 1.3, so the third step emits one and keeps 0.3.
    _emitDebt += s.rate * dt;
    int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Submit(RenderQueue& queue, const RenderView& view) const {
    MaterialPtr m = SharedMaterial();
    if (!m || _particles.empty()) return;
    const Mesh& shape = mesh ? *mesh : *UnitQuad();
    const ParticleSettings& s = settings;
    Color base = m->GetColor();
    for (const Particle& p : _particles) {
        // Stays below 1, since Simulate removes a particle once its age reaches its life.
        float f = p.age / p.life;
        float alpha = 1;
        if (s.fadeIn > 0 && f < s.fadeIn) alpha = f / s.fadeIn;
        // The smaller fade wins where the two overlap. With fadeOut 0.3, f = 0.85 gives 0.15 / 0.3
        // = 0.5.
        if (s.fadeOut > 0 && f > 1 - s.fadeOut) alpha = std::min(alpha, (1 - f) / s.fadeOut);
        float size = p.size * Lerp(1.0f, s.endSize, f);
        // A billboard takes the camera's rotation and rolls within that plane by its angle.
        Quat rot = s.billboard ? view.rotation * Quat::AngleAxis(p.angle, Vec3::Forward()) : p.rotation;
        Mat4 model = Mat4::TRS(p.position, rot, {size * s.aspect.x, size * s.aspect.y, size});
        Color c{p.color.r * base.r, p.color.g * base.g, p.color.b * base.b, p.color.a * base.a * alpha};
        queue.Add(shape, 0, *m, model, c, 0, view.DepthOf(p.position));
    }
}

}  // namespace Loom
