/*
 * Requests sounds and haptic pulses from the two controllers and reads back, through recorders on
 * the world, what came out. A player profile holds the sound and vibration switches, and the tests
 * flip them between requests to see which ones get through. The audio tests share a fixture that
 * builds the controller into the scene and injects the profile before the test body runs. The
 * haptic tests make their own world and hand the profile over either directly or through a
 * container.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_recorder.h"
#include "engine/haptics/haptic_recorder.h"
#include "profile/player_profile.h"
#include "scene/audio_builder.h"
#include "services/audio_controller.h"
#include "services/haptic_controller.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

class AudioControllerTest : public LoomTest::WorldTest {
protected:
    void SetUp() override {
        audio = &Pegloom::AudioBuilder::Build(scene);
        audio->Inject(profile);
    }
    std::size_t Records(const std::string& clip) { return sounds.Count(clip); }

    SoundRecorder sounds{world.audio()};
    // Tests that leave the switch alone rely on a new profile having sound on.
    Pegloom::Profile::PlayerProfile profile;
    Pegloom::AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, EachPoolStartsWithItsSourceAlone) {
    ASSERT_EQ(audio->CoinSources().size(), 1u);
    ASSERT_EQ(audio->BeadSources().size(), 1u);
    EXPECT_EQ(audio->CoinSources()[0]->gameObject().Name(), "Coin Sound");
    EXPECT_EQ(audio->BeadSources()[0]->gameObject().Name(), "Bead Sound");
}

TEST_F(AudioControllerTest, WithSoundOffNothingPlaysAndNoPoolGrows) {
    profile.SetSoundOn(false);
    // Twenty requests with no frame between them would overlap and need copies if they got
    // through, so pools still at 1 show that a refused request adds no source.
    for (int i = 0; i < 20; ++i) {
        audio->PlayCoin();
        audio->PlayBead();
    }
    audio->PlayIron();
    audio->PlayConfetti();
    EXPECT_EQ(audio->CoinSources().size(), 1u);
    EXPECT_EQ(audio->BeadSources().size(), 1u);
    EXPECT_TRUE(sounds.Records().empty());
}

TEST_F(AudioControllerTest, OverlappingCoinsGetACopyAndFinishedOnesAreReusedInListOrder) {
    audio->PlayCoin();
    // The first chime is still sounding one frame later, so the second request finds the template
    // busy.
    Step();
    audio->PlayCoin();
    ASSERT_EQ(audio->CoinSources().size(), 2u);
    AudioSource* copy = audio->CoinSources()[1].Get();
    EXPECT_EQ(copy->transform().Parent(), nullptr) << "a copy has no parent";
    EXPECT_EQ(copy->Clip(), audio->CoinSources()[0]->Clip());
    EXPECT_TRUE(copy->IsPlaying());
    Step(10);  // the chime lasts about 0.7 s
    ASSERT_FALSE(audio->CoinSources()[0]->IsPlaying());
    ASSERT_FALSE(copy->IsPlaying());
    audio->PlayCoin();
    EXPECT_EQ(audio->CoinSources().size(), 2u);
    EXPECT_TRUE(audio->CoinSources()[0]->IsPlaying()) << "the first free one, the template";
    EXPECT_FALSE(copy->IsPlaying());
    // Three requests on two sources: reusing the template is recorded as a new sound.
    EXPECT_EQ(Records("coin"), 3u);
}

TEST_F(AudioControllerTest, BeadsInQuickSuccessionEachSoundOnTheirOwnSource) {
    // No frame passes between the four requests, so no source comes free: the first takes the
    // template and the other three add a copy each, 1 + 3 = 4.
    for (int i = 0; i < 4; ++i) audio->PlayBead();
    EXPECT_EQ(audio->BeadSources().size(), 4u);
    for (const auto& source : audio->BeadSources()) EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioControllerTest, IronAndConfettiRestartTheirOneSource) {
    // Taken before the first request, so that a copied source would show up as an extra scene
    // object.
    std::size_t objects = scene.ObjectCount();
    audio->PlayIron();
    Step();
    audio->PlayIron();
    audio->PlayConfetti();
    audio->PlayConfetti();
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(Records("iron"), 2u);
    EXPECT_EQ(Records("confetti"), 2u);
    EXPECT_EQ(world.audio().PlayingCount(), 2u) << "each restart replaced its own sound";
}

TEST_F(AudioControllerTest, TheSwitchIsReadAtEachRequestAndLetsPlayingSoundsFinish) {
    audio->PlayIron();
    profile.SetSoundOn(false);
    // Refused while the switch is off, so the count stays at the iron sound alone; the same
    // request below, with the switch on, brings it to 2.
    audio->PlayCoin();
    EXPECT_EQ(world.audio().PlayingCount(), 1u);
    profile.SetSoundOn(true);
    audio->PlayCoin();
    EXPECT_EQ(world.audio().PlayingCount(), 2u);
}

TEST(HapticController, OnePulsePerRequestWhileVibrationIsOnNeverARumble) {
    World world;
    Pegloom::Profile::PlayerProfile profile;
    HapticRecorder pulses(world.haptics());
    Pegloom::HapticController haptics(world.haptics());
    haptics.Inject(profile);
    for (HapticKind kind :
         {HapticKind::Success, HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact}) {
        // Drops the pulse of the previous kind, so the single record expected below belongs to
        // this one.
        pulses.Clear();
        profile.SetVibroOn(false);
        haptics.Haptic(kind);
        EXPECT_TRUE(pulses.Records().empty());
        profile.SetVibroOn(true);
        haptics.Haptic(kind);
        ASSERT_EQ(pulses.Records().size(), 1u);
        EXPECT_EQ(pulses.Records()[0].kind, kind);
        EXPECT_FALSE(pulses.Records()[0].controllerRumble);
    }
}

TEST(HapticController, InjectedThroughTheContainer) {
    World world;
    Pegloom::Profile::PlayerProfile profile;
    HapticRecorder pulses(world.haptics());
    Pegloom::Container container;
    container.BindInstance<Pegloom::Profile::PlayerProfile, Pegloom::Profile::IProfileProvider>(profile);
    container.BindSingle<Pegloom::HapticController>(
        [&](Pegloom::Container&) { return std::make_unique<Pegloom::HapticController>(world.haptics()); },
        true);
    container.Start();
    Pegloom::HapticController& haptics = container.Resolve<Pegloom::HapticController>();
    haptics.Inject(container);
    // Flipped on the local profile after binding and injection, so the silence shows that the
    // controller reads this very object and not a copy taken earlier.
    profile.SetVibroOn(false);
    haptics.Haptic(HapticKind::Success);
    EXPECT_TRUE(pulses.Records().empty());
}

}  // namespace
