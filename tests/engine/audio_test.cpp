/*
 * Covers sound from the component down to the samples: AudioSource objects in a stepped world, the
 * AudioMixer that holds the voices, the SoundRecorder that notes play requests, and the clips
 * ClipSynth makes. Voices move on by frame time, through world steps or AdvanceFrameTime, unless
 * the mixer is device driven, when mixing moves them instead. Most checks rest on comparing a
 * clip's length with the time that has passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/sound_recorder.h"
#include "support/test_world.h"

using namespace Loom;

namespace {

// Every sample has the same value, which makes mixed output easy to work out by hand. The sample
// count is cut down to a whole number.
std::shared_ptr<const AudioClip> ClipOf(float seconds, float value = 0.5f, const char* name = "tone") {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), value));
}

class AudioTest : public LoomTest::WorldTest {  // 0.1 s frames
protected:
    // Plugged into the world's mixer for the whole test, so it hears what any source in the scene
    // plays.
    SoundRecorder sounds{world.audio()};
};

TEST_F(AudioTest, SourcePlaysForItsClipLengthAndPlayRestartsIt) {
    auto& src = scene.CreateObject("Coin").AddComponent<AudioSource>(ClipOf(0.25f));
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    Step(2);  // 0.2 s of 0.25
    EXPECT_TRUE(src.IsPlaying());
    // Without the restart the sound would be over after the next two steps, at 0.4 s.
    src.Play();  // restart: a full 0.25 s again
    Step(2);
    EXPECT_TRUE(src.IsPlaying());
    Step();
    EXPECT_FALSE(src.IsPlaying());
    // The restart counts as a play request of its own.
    EXPECT_EQ(sounds.Records().size(), 2u);
}

TEST_F(AudioTest, CopiesOfASourceObjectKeepItsSettingsAndPlayOnTheirOwn) {
    auto& tmpl = scene.CreateObject("Bead Sound").AddComponent<AudioSource>(ClipOf(0.5f), 0.4f);
    tmpl.SetLoop(true);
    tmpl.Play();
    // The template is playing at this moment. The copy takes over clip, volume and loop but not
    // the playing state, and stopping it leaves the template's sound alone.
    auto& copy = scene.Instantiate(tmpl);
    EXPECT_EQ(copy.Clip(), tmpl.Clip());
    EXPECT_EQ(copy.Volume(), 0.4f);
    EXPECT_TRUE(copy.Loop());
    EXPECT_FALSE(copy.IsPlaying());
    copy.Play();
    copy.Stop();
    EXPECT_TRUE(tmpl.IsPlaying());
}

// The pool a sound service keeps: the first free source plays; when all are busy a copy joins.
TEST_F(AudioTest, PoolOfCopiesGrowsOnlyWhileEverySourceIsBusy) {
    auto& tmpl = scene.CreateObject("Coin").AddComponent<AudioSource>(ClipOf(0.3f));
    std::vector<AudioSource*> pool{&tmpl};
    // The copy is made only after the loop has found no idle source. It starts silent, so it needs
    // its own Play.
    auto play = [&] {
        for (AudioSource* s : pool)
            if (!s->IsPlaying()) return s->Play();
        AudioSource& more = scene.Instantiate(tmpl);
        pool.push_back(&more);
        more.Play();
    };
    play();
    play();
    EXPECT_EQ(pool.size(), 2u);
    // 0.4 s outlasts the 0.3 s clip, so both sources are free again and the first in the pool is
    // taken.
    Step(4);
    play();
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(tmpl.IsPlaying());
    EXPECT_FALSE(pool[1]->IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsSound) {
    auto& a = scene.CreateObject("A").AddComponent<AudioSource>(ClipOf(1));
    auto& b = scene.CreateObject("B").AddComponent<AudioSource>(ClipOf(1));
    a.Play();
    b.Play();
    a.SetEnabled(false);
    scene.Destroy(b.gameObject());
    Step();
    EXPECT_EQ(world.audio().PlayingCount(), 0u);
}

TEST(AudioMixer, MixesVoicesAtTheirVolumesAndEndsOneShots) {
    AudioMixer mixer;
    mixer.SetDeviceDriven(true);
    VoiceId a = mixer.Play(ClipOf(0.001f, 0.5f), 0.5f, false);  // 44 samples
    mixer.Play(ClipOf(1, 0.25f), 1, false);
    // 64 frames of two interleaved channels, so out[127] is the second channel of the last frame,
    // well past the short clip's 44 samples.
    std::vector<float> out(2 * 64);
    mixer.Mix(out.data(), 64, 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);     // 0.5 * 0.5 + 0.25
    EXPECT_FLOAT_EQ(out[1], 0.5f);     // both channels
    EXPECT_FLOAT_EQ(out[127], 0.25f);  // the short one has ended
    EXPECT_FALSE(mixer.IsPlaying(a));
    // Frame time does not move voices while a device is the clock.
    mixer.AdvanceFrameTime(10);
    EXPECT_EQ(mixer.PlayingCount(), 1u);
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    AudioMixer mixer;
    std::vector<VoiceId> voices;
    // One more than the mixer can hold, and all looping, so no voice frees itself and the first
    // must be dropped for the last.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 1; ++i)
        voices.push_back(mixer.Play(ClipOf(1), 1, true));
    EXPECT_FALSE(mixer.IsPlaying(voices.front()));
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
    EXPECT_TRUE(mixer.IsPlaying(voices.back()));
    // Looping voices outlive their clip; silence and empty clips start nothing.
    mixer.AdvanceFrameTime(3);
    EXPECT_TRUE(mixer.IsPlaying(voices.back()));
    // A refused request returns an id that tests as false.
    EXPECT_FALSE(mixer.Play(nullptr, 1, false));
    EXPECT_FALSE(mixer.Play(std::make_shared<const AudioClip>("empty", std::vector<float>{}), 1, false));
}

TEST(SoundRecorder, HearsEachRequestWithItsVolumeAndClockWhilePluggedIn) {
    AudioMixer mixer;
    SoundRecorder kept(mixer);
    {
        // Two recorders listen at once. When this one goes out of scope, the mixer must carry on
        // with the other.
        SoundRecorder passing(mixer);
        mixer.Play(ClipOf(1, 0.5f, "pop"), 0.3f, false);
        EXPECT_EQ(passing.Records().size(), 1u);
    }
    mixer.AdvanceFrameTime(0.5f);
    mixer.Play(ClipOf(1, 0.5f, "chime"), 1, true);
    mixer.Play(nullptr, 1, false);  // refused, so nobody hears of it
    ASSERT_EQ(kept.Records().size(), 2u);
    EXPECT_EQ(kept.Records()[0].clip, "pop");
    EXPECT_FLOAT_EQ(kept.Records()[0].volume, 0.3f);
    EXPECT_DOUBLE_EQ(kept.Records()[0].time, 0);
    EXPECT_NEAR(kept.Records()[1].time, 0.5, 1e-6);
    EXPECT_EQ(kept.Count("chime"), 1u);

    auto clip = ClipOf(0.01f);
    // Two records exist already and this adds kMaxRecords - 1 more, one over the cap. Halving the
    // full list and then adding the last request leaves kMaxRecords / 2 + 1, and "pop", the
    // oldest, is among those dropped.
    for (std::size_t i = 2; i <= SoundRecorder::kMaxRecords; ++i)
        mixer.Play(clip, 1, false);  // one past the cap
    EXPECT_EQ(kept.Records().size(), SoundRecorder::kMaxRecords / 2 + 1);
    EXPECT_EQ(kept.Count("pop"), 0u) << "the oldest half went";
}

TEST(ClipSynth, ClipsAreAudibleBoundedAndAsLongAsDescribed) {
    const struct {
        std::shared_ptr<const AudioClip> clip;
        float minSeconds, maxSeconds;
    } cases[] = {{ClipSynth::Click(), 0.02f, 0.06f},
                 {ClipSynth::Chime(), 0.5f, 0.9f},
                 {ClipSynth::HissWithThump(), 0.7f, 1.1f},
                 {ClipSynth::Pop(), 0.3f, 0.6f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.clip->Name());
        EXPECT_GE(c.clip->Length(), c.minSeconds);
        EXPECT_LE(c.clip->Length(), c.maxSeconds);
        double energy = 0;
        float peak = 0;
        for (float s : c.clip->Samples()) {
            energy += s * s;
            peak = std::max(peak, std::fabs(s));
        }
        // Root mean square level: a clip that is silent but for a stray sample would not reach it.
        EXPECT_GT(std::sqrt(energy / c.clip->SampleCount()), 0.01);
        EXPECT_LE(peak, 1.0f);
        EXPECT_LT(std::fabs(c.clip->Samples().back()), 0.01f);  // faded out, no click at the end
    }
    // Two separate calls must give identical samples, so any noise in the clip has to be
    // repeatable.
    EXPECT_EQ(ClipSynth::Pop()->Samples(), ClipSynth::Pop()->Samples());
}

}  // namespace
