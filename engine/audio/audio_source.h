#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace Loom {

// Plays one clip at a time through the world's mixer. A copy (an instantiated object) takes the settings,
// never the sound that is playing.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1)
        : _clip(std::move(clip)), _volume(volume) {}
    AudioSource(const AudioSource& o) : ComponentOf(o), _clip(o._clip), _volume(o._volume), _loop(o._loop) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Restarts from the beginning when already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }

private:
    AudioMixer& Mixer() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    VoiceId _voice;
};

}  // namespace Loom
