#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_listener.h"

namespace Loom {

struct VoiceId {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const VoiceId&) const = default;
};

// Mixes the playing voices. Without an audio device the voices run on frame time (headless runs and
// tests: nothing is heard, though listeners still hear of every request); with one, the device's callback
// pulls samples and is the clock.
class AudioMixer {
public:
    static constexpr std::size_t kMaxVoices = 32;

    // Starts a voice; when every voice is busy the oldest one gives way.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    std::size_t PlayingCount() const;

    // Called once a frame by the world with real (unscaled) time.
    void AdvanceFrameTime(float seconds);
    // The audio device callback: adds the voices into interleaved float frames and advances them.
    void Mix(float* out, int frames, int channels);
    void SetDeviceDriven(bool driven);
    bool DeviceDriven() const { return _deviceDriven; }

    float MasterVolume() const { return _master; }
    void SetMasterVolume(float v) { _master = v; }

    // Listeners hear of each accepted play request; add and remove them on the game's thread.
    void AddListener(SoundListener& listener);
    void RemoveListener(SoundListener& listener);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        double fraction = 0;  // sub-sample remainder of frame-time advances
        float volume = 1;
        bool loop = false;
        std::uint64_t id = 0;
    };
    double Clock() const;
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static bool Advance(Voice& v, std::size_t samples);

    mutable std::mutex _mutex;
    std::array<Voice, kMaxVoices> _voices{};
    std::uint64_t _nextId = 0;
    double _clock = 0;
    bool _deviceDriven = false;
    float _master = 1;
    std::vector<SoundListener*> _listeners;
};

}  // namespace Loom
