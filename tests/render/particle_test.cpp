/*
 * Plays particle effects in a small test world, advances it with Step in tenths of a second, and
 * checks what is alive, playing or drawn. Burst builds a one-shot effect whose particles share one
 * lifetime, so counts can be predicted step by step, while the ready-made effects cover child
 * systems and looping. The last test goes on through RenderSystem and reads the matrix of the
 * queued instance.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particle_effects.h"
#include "engine/render/render_system.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

class ParticleTest : public LoomTest::WorldTest {
protected:
    // Equal minimum and maximum lifetimes take out the randomness, so the burst dies as one. The
    // system comes back idle: it emits nothing before Play and a Step.
    ParticleSystem& Burst(int count, float life) {
        ParticleSettings s;
        s.burst = count;
        s.duration = 0.1f;
        s.lifetimeMin = s.lifetimeMax = life;
        return scene.CreateObject("Burst").AddComponent<ParticleSystem>(s);
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeAndThenTheEffectIsNoLongerAlive) {
    ParticleSystem& p = Burst(30, 0.35f);
    EXPECT_FALSE(p.IsAlive());
    p.Play();
    Step();
    EXPECT_EQ(p.ParticleCount(), 30);
    Step(3);  // 0.3 s old
    EXPECT_EQ(p.ParticleCount(), 30);
    EXPECT_FALSE(p.IsPlaying());  // emission lasted 0.1 s
    // The burst appeared at age zero in the first step, so this fifth step takes it to 0.4 s, past
    // its 0.35 s life.
    Step();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, ConfettiPlaysAndStopsWithItsChildren) {
    GameObject& confetti = ParticleEffects::ConfettiBurst(scene);
    std::vector<ParticleSystem*> all;
    confetti.GetComponentsInChildren(all);
    ASSERT_GE(all.size(), 3u);
    all[0]->Play();
    for (ParticleSystem* p : all) EXPECT_TRUE(p->IsPlaying());
    Step();
    for (ParticleSystem* p : all) EXPECT_GT(p->ParticleCount(), 0);
    // Stopping leaves what is in flight; clearing removes it.
    all[0]->Stop();
    for (ParticleSystem* p : all) EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(all[0]->IsAlive());
    all[0]->Stop(true, true);
    EXPECT_FALSE(all[0]->IsAlive());
    // Playing only the parent leaves the children idle.
    all[0]->Play(false);
    EXPECT_FALSE(all[1]->IsPlaying());
}

TEST_F(ParticleTest, LoopingSteamKeepsEmittingUntilStoppedAndTimeScaleZeroFreezesIt) {
    GameObject& steam = ParticleEffects::Steam(scene);
    auto& p = *steam.GetComponent<ParticleSystem>();
    p.settings.looping = true;
    p.Play();
    Step(30);
    EXPECT_TRUE(p.IsPlaying());
    int count = p.ParticleCount();
    EXPECT_GT(count, 10);
    EXPECT_LE(count, p.settings.maxParticles);
    // With time stopped, ten more steps must neither emit a particle nor age one to death.
    world.time().SetTimeScale(0);
    Step(10);
    EXPECT_EQ(p.ParticleCount(), count);
}

TEST_F(ParticleTest, CopyTakesTheSettingsButNotTheParticlesInFlight) {
    ParticleSystem& p = Burst(12, 5);
    p.Play();
    Step();
    auto& copy = scene.Instantiate(p);
    EXPECT_EQ(copy.settings.burst, 12);
    EXPECT_EQ(copy.ParticleCount(), 0);
    EXPECT_FALSE(copy.IsPlaying());
}

TEST_F(ParticleTest, BillboardsFaceTheCameraThatDrawsThem) {
    auto& cam = scene.CreateObject("Camera");
    cam.AddComponent<Camera>();
    // Looking down at 45 degrees makes forward about (0, -0.71, 0.71), which a quad left facing
    // along z would not match.
    cam.transform().SetPosition({0, 5, -5});
    cam.transform().LookAt({0, 0, 0});
    ParticleSystem& p = Burst(1, 5);
    p.settings.gravity = {};
    p.Play();
    Step();
    RenderSystem render;
    render.Render(world);
    ASSERT_EQ(render.LastQueue().DrawCount(), 1u);
    const float* m = render.LastQueue().Instances()[0].model;
    // The quad's normal (-z of its rotation) points back at the camera.
    Vec3 quadForward = Vec3{m[8], m[9], m[10]}.Normalized();
    LoomTest::ExpectNear(quadForward, cam.transform().Forward(), 1e-3f);
}

}  // namespace
