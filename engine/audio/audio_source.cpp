/*
 * Remembers the id of the voice it last started and steers it through the world's mixer; Play
 * stops that voice first, so a restart does not overlap the earlier sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/loop/world.h"

namespace Loom {

AudioMixer& AudioSource::Mixer() const {
    return world().audio();
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_voice) Mixer().SetVolume(_voice, volume);
}

void AudioSource::Play() {
    Stop();
    _voice = Mixer().Play(_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (!_voice) return;
    Mixer().Stop(_voice);
    _voice = {};
}

bool AudioSource::IsPlaying() const {
    return _voice && Mixer().IsPlaying(_voice);
}

}  // namespace Loom
